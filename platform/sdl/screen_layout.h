#pragma once
// Where the machine's screen sits in the window, and how window positions map
// back to the machine's pointer position.
#include "platform/machine.h"

namespace sdlfe {

// 80 x 25 cells of 8 x 16 pixels fill 640 x 400; the rows are centred in the
// 640 x 480 picture, with black bands above and below.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextTop = (pc::kScreenHeight - pc::kTextRows * kCellHeight) / 2;
constexpr int kTextHeight = pc::kTextRows * kCellHeight;

struct MousePoint {
  int x, y;
};

// A position in the window's pixels (the window being windowWidth x
// windowHeight, the picture scaled to fill it) as the machine keeps the
// pointer: pixels of the screen shown, in text mode of the 640 x 400 cells
// (the driver turns them into 8 units a cell). Clamped to the screen.
MousePoint WindowToMouse(int windowX, int windowY, int windowWidth, int windowHeight,
                         pc::VideoMode mode);

}  // namespace sdlfe
