/*
 * Draws filled bars and swaps one colour for another pixel by pixel. FillBar hides the mouse
 * cursor itself, while the recolouring functions need a caller that has hidden it.
 */
#include "common/screen_rects.h"

#include "common/keys_mouse.h"
#include "platform/gfx.h"

namespace common {

void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  gfx::FillSettings saved = gfx::GetFillSettings();
  {
    const HiddenMouseCursor hidden;
    gfx::SetFillStyle(gfx::FillPattern::Solid, colour);
    gfx::Bar(x1, y1, x2, y2);
  }
  gfx::SetFillStyle(saved.pattern, saved.colour);
}

void ReplaceColourInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t from, int16_t to) {
  // A rectangle with x2 <= x1 or y2 <= y1 changes nothing.
  for (int x = x1; x < x2; ++x) {
    for (int y = y1; y < y2; ++y) {
      if (gfx::GetPixel(x, y) == from) gfx::PutPixel(x, y, to);
    }
  }
}

void RecolourRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t newColour, int16_t oldColour) {
  // The two colours change places here.
  ReplaceColourInRect(x1, y1, x2, y2, oldColour, newColour);
}

}  // namespace common
