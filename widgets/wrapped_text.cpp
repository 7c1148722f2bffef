#include "widgets/wrapped_text.h"

#include "common/keys_mouse.h"
#include "platform/gfx.h"
#include "widgets/screen_basics.h"

using namespace common;

namespace widgets {

int16_t GetWordLength(const char* blank) {
  int16_t length = 0;
  for (const char* p = blank + 1; *p != '\0' && *p != ' '; ++p) ++length;
  return length;
}

void DrawWrappedText(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t lineGap,
                     const char* text) {
  const HiddenMouseCursor hidden;
  const int savedX = gfx::GetX(), savedY = gfx::GetY();
  gfx::MoveTo(x1 + 8, y1 + 8);
  gfx::SetColour(colour);
  int column = 0;
  bool underline = false, skipping = false;
  auto newLine = [&] {
    column = 0;
    gfx::MoveTo(x1 + 8, gfx::GetY() + 8 + lineGap);
  };
  for (const char* p = text; *p != '\0'; ++p) {
    const char c = *p;
    // The next cell spans x1 + (column + 1) x 8 up to x1 + (column + 2) x 8:
    // a character that would reach past x2 goes to the next line, so nothing
    // lands on the frame or outside the strips a window saves behind it.
    if (x1 + (column + 2) * 8 > x2) newLine();
    // A blank before a word whose last cell would reach past x2 opens the
    // next line, and is drawn at its start.
    if (c == ' ' && x1 + (column + GetWordLength(p) + 2) * 8 > x2) newLine();
    if (c == '\r') {
      newLine();
      continue;
    }
    if (c == '#') {
      underline = true;
      continue;
    }
    if (c == '^') {
      underline = skipping = false;
      continue;
    }
    if (underline && c == ',') skipping = true;
    if (underline && skipping) continue;
    const int y = gfx::GetY();
    if (underline) {
      const int left = x1 + 8 + column * 8;
      gfx::SetColour(gfx::kYellow);
      gfx::Line(left, y + 8, left + 8, y + 8);
      gfx::SetColour(colour);
    }
    ++column;
    DrawCharAt(c, static_cast<int16_t>(x1 + column * 8), static_cast<int16_t>(y));
    if (y >= y2 - 8) break;
  }
  gfx::MoveTo(savedX, savedY);
}

}  // namespace widgets
