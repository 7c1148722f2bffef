#pragma once

namespace widgets {

// The status line at the bottom of the screen.

// Fills (0, 464)-(640, 480) in colour 3 and writes the text at (10, 469) in
// the current drawing colour.
void ShowStatusLine(const char* text);

}  // namespace widgets
