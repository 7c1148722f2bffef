#pragma once
// The titles of the menus above the current one, drawn above its window.
#include <cstdint>

namespace widgets {

// Clears the band above the window, stores the title as the trail's entry
// at titleTrailDepth and draws the entries before it, the oldest on top.
void DrawTitleTrail(int16_t x1, int16_t y1, int16_t x2, const char* title);

}  // namespace widgets
