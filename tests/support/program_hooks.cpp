/*
 * Each setter copies the current hooks, changes one field and stores the whole set again, so
 * successive calls for different hooks add up.
 */
#include "tests/support/program_hooks.h"

namespace fixture {

void UseGlbFileSource(common::GlbFileSource source) {
  common::ProgramHooks hooks = common::CurrentProgramHooks();
  hooks.glbFileSource = source;
  common::SetProgramHooks(hooks);
}

void UseChildRunFatalError(common::ChildRunFatalError fatalError) {
  common::ProgramHooks hooks = common::CurrentProgramHooks();
  hooks.childRunFatalError = fatalError;
  common::SetProgramHooks(hooks);
}

}  // namespace fixture
