#include "platform/sdl/screen_layout.h"

#include <algorithm>

namespace sdlfe {

MousePoint WindowToMouse(int windowX, int windowY, int windowWidth, int windowHeight,
                         pc::VideoMode mode) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0, 0};
  // Scale back by the window's size, not the nominal scale: a window manager
  // may have given the window another size.
  int x = static_cast<int>(static_cast<long long>(windowX) * pc::kScreenWidth / windowWidth);
  int y = static_cast<int>(static_cast<long long>(windowY) * pc::kScreenHeight / windowHeight);
  x = std::clamp(x, 0, pc::kScreenWidth - 1);
  y = std::clamp(y, 0, pc::kScreenHeight - 1);
  if (mode == pc::VideoMode::Graphics) return {x, y};
  return {x, std::clamp(y - kTextTop, 0, kTextHeight - 1)};
}

}  // namespace sdlfe
