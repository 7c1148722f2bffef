#pragma once
// rpto, the print program: reads GLBFILE and the print request, runs the
// set-up menu until the user leaves it.
#include "common/result.h"

namespace rpto {

// The program's main routine: its exit status (1 after any error reported).
int RunPrintProgram();
// Fails (reported) when the request cannot be printed, when an error was
// reported on the way, or when the last print failed.
common::Result<> RunPrintSetupMenu();

}  // namespace rpto
