#pragma once
// The temporaries of fima's saves, backups and restores: the shared names.
#include "common/temporary_files.h"

namespace fima {

using common::SplitPath;
using common::TemporaryNameFor;

}  // namespace fima
