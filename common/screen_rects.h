#pragma once
// Rectangles of the graphics screen: the rectangle the widgets are placed
// by, a filled bar drawn with the mouse cursor hidden, and the recolouring
// of one colour inside a half-open pixel rectangle.
#include <cstdint>

namespace common {

// A rectangle by its corners: (x1, y1) top left, (x2, y2) bottom right.
struct ScreenRect {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
};

// Solid fill in the colour; the caller's fill settings are restored after.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// Every pixel of colour `from` with x1 <= x < x2 and y1 <= y < y2 becomes
// `to`; columns left to right, each from top to bottom. The mouse cursor is
// left to the caller.
void ReplaceColourInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t from, int16_t to);
// The children's form of the same, new colour before old colour.
void RecolourRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t newColour, int16_t oldColour);

}  // namespace common
