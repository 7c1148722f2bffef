#pragma once
// One character on the graphics screen.
#include <cstdint>

namespace widgets {

// Draws the character at (x, y) in the current colour; -1 for x or y takes
// the current position's; the current position does not move. The mouse
// cursor is left to the caller.
void DrawCharAt(char character, int16_t x, int16_t y);

}  // namespace widgets
