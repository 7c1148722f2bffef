#pragma once
// The window front end: an SDL2 window that presents the machine and feeds it
// key, mouse and sound. Runs as a thread of the first program of a run.
namespace pc { struct Machine; }

namespace sdlfe {

// Opens the window and starts presenting; false when no display can be opened.
bool Start(pc::Machine& machine);
// Closes the window (at the end of the first program).
void Stop();
bool Running();

}  // namespace sdlfe
