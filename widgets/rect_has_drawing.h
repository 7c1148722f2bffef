#pragma once
// Whether anything is drawn inside a half-open pixel rectangle.
#include <cstdint>

namespace widgets {

// 1 when a pixel with x1 <= x < x2 and y1 <= y < y2 has a colour other than
// 0, else 0. The mouse cursor is left to the caller.
uint8_t RectHasDrawing(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace widgets
