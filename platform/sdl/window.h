#pragma once
// The window front end: an SDL2 window that presents the machine and feeds it
// key, mouse and sound. Runs as a thread of the first program of a run; only
// a program that links platform_window has it (pc::Start opens it there).
#include <cstdint>
#include <vector>

#include "platform/front_end.h"
#include "platform/sdl/screen_composer.h"

namespace sdlfe {

// Start and Stop (platform/front_end.h): the window is 640 x 480 times
// ORVANTA_SCALE, or without it the largest whole scale that fits about three
// quarters of the screen; the user may resize it (the picture keeps its 4:3
// proportion, centred) and toggle full screen with Alt+Enter. ORVANTA_SCALE
// that cannot be used says so on standard error and gives way to the nearest
// that fits.
bool Running();

// For tests and benchmarks: shows the machine's screen now (drawing what
// changed since the last picture, as a frame does) and reads the window's
// picture back, 640 x 480 values of 0xAARRGGBB (scaled back from the
// picture's size in the window), with the blink phase it shows when
// `shownPhase` is given. False when the window is not running.
bool CaptureFrame(std::vector<uint32_t>& pixels, BlinkPhase* shownPhase = nullptr);

struct FrameStats {
  uint64_t presentedFrames;  // pictures shown since Start
  double busy_ms;            // time spent composing and presenting them
  int width, height;         // the size of the last one presented, in pixels
  bool fullScreen;
  uint64_t partFrames;  // of those, pictures where only the cells a blink changed were drawn
};
FrameStats Stats();

}  // namespace sdlfe
