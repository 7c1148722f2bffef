/*
 * Clears with the mouse cursor hidden and sets screenDirty, which holds back the clock's redraw of
 * its face.
 */
#include "widgets/clear_screen.h"

#include "common/mouse_calls.h"
#include "platform/gfx.h"
#include "widgets/program_hooks.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

void ClearScreen(uint8_t withTitleBar) {
  HideMouseCursor();
  gfx::ClearDevice();
  ShowMouseCursor();
  screenDirty = 1;
  if (withTitleBar) DrawTitleBar(1);
}

}  // namespace widgets
