/*
 * Wraps the character in a two-byte string, as OutTextXY takes zero-terminated text.
 */
#include "widgets/draw_char_at.h"

#include "platform/gfx.h"

namespace widgets {

void DrawCharAt(char character, int16_t x, int16_t y) {
  const char text[2] = {character, '\0'};
  gfx::OutTextXY(x == -1 ? gfx::GetX() : x, y == -1 ? gfx::GetY() : y, text);
}

}  // namespace widgets
