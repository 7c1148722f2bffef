#include "platform/sdl/screen_layout.h"

#include <algorithm>

namespace sdlfe {

PictureRect PictureIn(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  // 4:3: as wide as the window unless that makes it too high.
  long long pictureWidth = width;
  long long pictureHeight = static_cast<long long>(width) * pc::kScreenHeight / pc::kScreenWidth;
  if (pictureHeight > height) {
    pictureHeight = height;
    pictureWidth = static_cast<long long>(height) * pc::kScreenWidth / pc::kScreenHeight;
  }
  return {static_cast<int>((width - pictureWidth) / 2), static_cast<int>((height - pictureHeight) / 2),
          static_cast<int>(pictureWidth), static_cast<int>(pictureHeight)};
}

MousePoint WindowToMouse(int windowX, int windowY, int windowWidth, int windowHeight, pc::VideoMode mode) {
  const PictureRect picture = PictureIn(windowWidth, windowHeight);
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  // Scale back by the picture's size, not the nominal scale: the user or a
  // window manager may have given the window another size.
  int x = static_cast<int>(static_cast<long long>(windowX - picture.x) * pc::kScreenWidth / picture.width);
  int y = static_cast<int>(static_cast<long long>(windowY - picture.y) * pc::kScreenHeight / picture.height);
  if (windowX < picture.x) x = 0;
  if (windowY < picture.y) y = 0;
  x = std::clamp(x, 0, pc::kScreenWidth - 1);
  y = std::clamp(y, 0, pc::kScreenHeight - 1);
  if (mode == pc::VideoMode::Graphics) return {x, y};
  return {x, std::clamp(y - kTextTop, 0, kTextHeight - 1)};
}

}  // namespace sdlfe
