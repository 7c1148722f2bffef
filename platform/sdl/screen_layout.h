#pragma once
// Where the machine's screen sits in the window, and how window positions map
// back to the machine's pointer position.
#include <cstdint>
#include <vector>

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

struct PictureRect {
  int x, y, width, height;
  bool operator==(const PictureRect&) const = default;
};

// Where the 640 x 480 picture sits in a window (or its drawable) of width x
// height: as large as fits in its 4:3 proportion, centred, black bands
// beside or above and below it.
PictureRect PictureIn(int width, int height);

// A position in the window's pixels (the window being windowWidth x
// windowHeight, the picture as PictureIn places it) as the machine keeps the
// pointer: pixels of the screen shown, in text mode of the 640 x 400 cells
// (the driver turns them into 8 units a cell). Clamped to the screen.
MousePoint WindowToMouse(int windowX, int windowY, int windowWidth, int windowHeight, pc::VideoMode mode);

// Nearest-pixel scaling of the 640 x 480 picture into the window's pixels,
// part by part: each window pixel shows the picture's pixel under its centre,
// so a part scaled alone gives exactly what scaling the whole picture gives
// there.
class PictureScaler {
 public:
  // Where the picture goes (PictureIn of the window's size).
  void Place(const PictureRect& place);
  const PictureRect& Placed() const { return place; }

  // Writes the window pixels that show the picture's pixels `part` (x, y,
  // width, height of the 640 x 480) into `window` (32-bit pixels, `pitch`
  // bytes a row), from `picture` (640 x 480, row by row); gives the window
  // rectangle written (empty when the part shows nowhere).
  PictureRect Scale(const uint32_t* picture, const PictureRect& part, uint32_t* window, int pitch) const;

 private:
  PictureRect place{0, 0, 0, 0};
  std::vector<int> sourceColumn, sourceRow;  // of each column and row of the placed picture
};

}  // namespace sdlfe
