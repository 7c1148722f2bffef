#pragma once
// What closing the window does: the PC is switched off.
namespace pc {
struct Machine;
}

namespace sdlfe {

// Ends the run at once with status 0: the children it started are told to
// end (SIGTERM, to their process group) so none waits for keys of a window
// that is gone, standard streams are flushed, the machine's segment is removed, and the process
// quits without running destructors under a program that may still be
// drawing on another thread. Files are never left half-replaced: they are
// rewritten through a temporary file and a rename.
[[noreturn]] void EndRun(const pc::Machine& machine);

}  // namespace sdlfe
