/*
 * Erases the old message by repainting the whole bar, then writes with the mouse cursor hidden.
 */
#include "widgets/status_line.h"

#include "common/fill_bar.h"
#include "common/mouse_calls.h"
#include "platform/gfx.h"

using namespace common;

namespace widgets {

void ShowStatusLine(const char* text) {
  FillBar(0, 464, 640, 480, gfx::kCyan);
  HideMouseCursor();
  gfx::OutTextXY(10, 469, text);
  ShowMouseCursor();
}

}  // namespace widgets
