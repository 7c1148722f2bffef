#pragma once
// The calls the common library makes up into the program that links it.
// The program registers its table once at its start (acctmain in its
// start-up, the tests where they need another); a member left null keeps
// the default, which is what a child needs.
#include <cstdint>

#include "common/glbfile.h"

namespace common {

using GlbFileSource = GlbFile (*)(int16_t commandCode);
using ChildRunFatalError = void (*)(int16_t code);

struct ProgramHooks {
  // The header written before each child run; acctmain's builds it from its
  // dates, account table and active company. Default: the header of a run
  // with no company open.
  GlbFileSource glbFileSource = nullptr;
  // The fatal stop for a child that cannot be started (code 1260); acctmain
  // passes its FatalError. Default: ExitWithError.
  ChildRunFatalError childRunFatalError = nullptr;
  // Called when the image under a pressed button cannot be allocated. The
  // widget toolkit points it at its "Not Enough Memory" box. Default: the
  // children's console report.
  void (*buttonMemoryShortage)() = nullptr;
};

// Null members take the defaults.
void SetProgramHooks(const ProgramHooks& hooks);
// The table in use, every member set.
const ProgramHooks& CurrentProgramHooks();

}  // namespace common
