#pragma once
// fima's older Y/N box: like the print program's, but it leaves the mouse
// pointer shown while it saves the screen, and on closing puts back only
// the text window and background colour 1, not the cursor.

namespace fima {

// True for "Y", "y" and Enter, false for "N", "n" and Esc; any other key
// sounds the error beep.
bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message);

}  // namespace fima
