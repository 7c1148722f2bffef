/*
 * Scans column by column and stops at the first drawn pixel; an empty or reversed rectangle gives
 * 0.
 */
#include "widgets/rect_has_drawing.h"

#include "platform/gfx.h"

namespace widgets {

uint8_t RectHasDrawing(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  for (int x = x1; x < x2; ++x) {
    for (int y = y1; y < y2; ++y) {
      if (gfx::GetPixel(x, y) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace widgets
