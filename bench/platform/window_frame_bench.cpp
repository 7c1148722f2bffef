// Frame time of full-screen redraws: the whole framebuffer changes before
// every frame; the window presents it as fast as its 60 Hz pacing allows.
// Prints the size of the window it measured, and checks that it is the
// scale asked for and that the last picture shown is the framebuffer's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/platform/under_xvfb.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/sdl/window.h"

namespace {

constexpr double kMeasured_s = 3.0;
constexpr double kFrameBudget_ms = 1000.0 / 60.0;

// False when the window was not the size asked for or did not show the
// framebuffer.
bool Measure(int scale) {
  setenv("ORVANTA_SCALE", std::to_string(scale).c_str(), 1);
  sdlfe::Stop();
  pc::Machine& machine = pc::Get();
  if (!sdlfe::Start(machine)) {
    std::printf("scale %d: no window\n", scale);
    return false;
  }
  const sdlfe::FrameStats start = sdlfe::Stats();
  const auto began = std::chrono::steady_clock::now();
  uint64_t shown = start.presentedFrames;
  int colour = 0;
  while (std::chrono::steady_clock::now() - began < std::chrono::duration<double>(kMeasured_s)) {
    colour = (colour + 1) % 16;
    for (int y = 0; y < pc::kScreenHeight; ++y)
      std::memset(machine.framebuffer[y], (colour + y / 30) % 16, pc::kScreenWidth);
    pc::Touch();
    // The next change waits until this one has been shown.
    while (sdlfe::Stats().presentedFrames == shown) std::this_thread::sleep_for(std::chrono::microseconds(200));
    shown = sdlfe::Stats().presentedFrames;
  }
  const double wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  const sdlfe::FrameStats end = sdlfe::Stats();
  const double frames = static_cast<double>(end.presentedFrames - start.presentedFrames);
  const double busy_ms = (end.busy_ms - start.busy_ms) / frames;
  std::printf(
      "scale %d, window %dx%d: %5.0f frames, %6.2f ms per presented frame, "
      "%5.2f ms of it drawing (%.2f of the 60 Hz budget)\n",
      scale, end.width, end.height, frames, wall_ms / frames, busy_ms, busy_ms / kFrameBudget_ms);
  // What was measured: the window of the scale asked for, showing the
  // framebuffer (the background is index 0's colour).
  std::vector<uint32_t> picture;
  int wrong = -1;
  if (sdlfe::CaptureFrame(picture)) {
    wrong = 0;
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x)
        wrong += (picture[y * pc::kScreenWidth + x] & 0xFFFFFF) !=
                 pc::ShownColour(machine.framebuffer[y][x], machine.backgroundColour);
  }
  const bool sized = end.width == 640 * scale && end.height == 480 * scale;
  std::printf("  checked: window %s %dx%d; last picture %s\n", sized ? "is" : "is NOT", 640 * scale, 480 * scale,
              wrong == 0 ? "is the framebuffer" : "DIFFERS from the framebuffer");
  return sized && wrong == 0;
}

}  // namespace

int main(int, char** argv) {
  bench::RunUnderXvfb(argv);
  setenv("ORVANTA_FRONTEND", "window", 1);
  unsetenv("ORVANTA_SCALE");
  pc::Start("window_frame_bench");
  if (!sdlfe::Running()) {
    std::printf("no window could be opened; nothing measured\n");
    return 0;
  }
  gfx::OpenGraphics();
  bool checked = true;
  for (int scale : {1, 2, 3}) checked = Measure(scale) && checked;
  return checked ? 0 : 1;
}
