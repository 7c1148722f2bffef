#include "platform/sdl/window.h"

// Stand-in until the SDL front end lands: no display, so the headless front end serves.
namespace sdlfe {
bool Start(pc::Machine&) { return false; }
void Stop() {}
bool Running() { return false; }
}  // namespace sdlfe
