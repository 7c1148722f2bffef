#pragma once
// The modal text-mode boxes: a message that waits for a key, and a Y/N
// question. Both leave the screen and the text window as they found them.

// In (25,10)-(55,16); any key closes it.
void ShowTextMessageBox(const char* message, bool beep);
// True for "Y", "y" or Enter, false for "N", "n" or Esc.
bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message);
