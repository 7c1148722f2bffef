#pragma once
// The tests' way to swap one of the common library's calls up into the
// program (common/program_hooks.h), keeping the others.
#include "common/program_hooks.h"

namespace fixture {

// Null puts the default back.
void UseGlbFileSource(common::GlbFileSource source);
void UseChildRunFatalError(common::ChildRunFatalError fatalError);

}  // namespace fixture
