#pragma once
// The word-wrapped text painter of the message boxes and dialogs. Marks in
// the text: '\r' starts a new line, '#' starts a yellow underline and '^'
// ends it; while underlining, a ',' hides the rest up to the '^'.
#include <cstdint>

namespace widgets {

// Characters after the blank at `blank` up to the next blank or the end.
int16_t GetWordLength(const char* blank);
// Paints the text inside the rectangle from (x1 + 8, y1 + 8), 8 + lineGap
// pixels a line, never past x2 (words move to the next line whole when they
// can), and stops once a line reaches y2 - 8.
void DrawWrappedText(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t lineGap, const char* text);

}  // namespace widgets
