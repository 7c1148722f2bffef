#pragma once
// rpto, the print program: reads GLBFILE and the print request, runs the
// set-up menu until the user leaves it.
namespace rpto {

// The program's main routine: its exit status (1 after any error reported).
int RunPrintProgram();
// False when the request cannot be printed (reported).
bool RunPrintSetupMenu();

}  // namespace rpto
