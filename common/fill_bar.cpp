/*
 * Draws a solid bar with the cursor hidden first, because a visible cursor would later put back
 * the old pixels saved beneath it.
 */
#include "common/fill_bar.h"

#include "common/mouse_calls.h"
#include "platform/gfx.h"

namespace common {

void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  gfx::FillSettings saved = gfx::GetFillSettings();
  HideMouseCursor();
  gfx::SetFillStyle(gfx::FillPattern::Solid, colour);
  gfx::Bar(x1, y1, x2, y2);
  ShowMouseCursor();
  gfx::SetFillStyle(saved.pattern, saved.colour);
}

}  // namespace common
