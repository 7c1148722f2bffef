/*
 * Small drawing, sound and text helpers that work straight on the screen or on the caller's
 * buffer; the one shared state written here is screenDirty.
 */
#include "widgets/screen_basics.h"

#include <cstring>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/program_hooks.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

void Beep() {
  SoundClickBeep();
  FlushKeyboard();
}

void ClearScreen(uint8_t withTitleBar) {
  {
    // The inner block ends the cursor's hiding before the title bar hook runs.
    const HiddenMouseCursor hidden;
    gfx::ClearDevice();
  }
  screenDirty = 1;
  if (withTitleBar) DrawTitleBar(1);
}

void ShowStatusLine(const char* text) {
  FillBar(0, 464, 640, 480, gfx::kCyan);
  const HiddenMouseCursor hidden;
  gfx::OutTextXY(10, 469, text);
}

void DrawCharAt(char character, int16_t x, int16_t y) {
  const char text[2] = {character, '\0'};
  gfx::OutTextXY(x == -1 ? gfx::GetX() : x, y == -1 ? gfx::GetY() : y, text);
}

uint8_t RectHasDrawing(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  for (int x = x1; x < x2; ++x) {
    for (int y = y1; y < y2; ++y) {
      if (gfx::GetPixel(x, y) != 0) return 1;
    }
  }
  return 0;
}

void TrimDecimals(char* text, int16_t n) {
  char* point = std::strchr(text, '.');
  if (!point || n < 0) return;
  // With n = 2 "12.3456" becomes "12.34"; with n = 0 the point itself stays, as in "12.".
  if (std::strlen(point + 1) > static_cast<std::size_t>(n)) point[n + 1] = '\0';
}

}  // namespace widgets
