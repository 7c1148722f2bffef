/*
 * Keeps one table of callbacks for the whole program, filled with defaults at its first use. Each
 * set replaces the whole table: a null member goes back to its default, even when an earlier call
 * had set it.
 */
#include "common/program_hooks.h"

#include "common/exits.h"

namespace common {

namespace {

ProgramHooks Defaults() {
  ProgramHooks hooks;
  hooks.glbFileSource = &NoCompanyGlbFile;
  hooks.childRunFatalError = &ExitWithError;
  hooks.buttonMemoryShortage = &ReportOutOfMemory;
  return hooks;
}

ProgramHooks& HooksInUse() {
  // Built on the first call, so it is ready whichever routine asks first.
  static ProgramHooks hooks = Defaults();
  return hooks;
}

}  // namespace

void SetProgramHooks(const ProgramHooks& hooks) {
  const ProgramHooks defaults = Defaults();
  ProgramHooks& inUse = HooksInUse();
  inUse.glbFileSource = hooks.glbFileSource ? hooks.glbFileSource : defaults.glbFileSource;
  inUse.childRunFatalError = hooks.childRunFatalError ? hooks.childRunFatalError : defaults.childRunFatalError;
  inUse.buttonMemoryShortage = hooks.buttonMemoryShortage ? hooks.buttonMemoryShortage : defaults.buttonMemoryShortage;
}

const ProgramHooks& CurrentProgramHooks() { return HooksInUse(); }

}  // namespace common
