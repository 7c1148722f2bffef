#pragma once

namespace rpto {

// The modal text-mode boxes: a message that waits for a key, and a Y/N
// question. Both leave the screen and the text window as they found them.

// In (25,10)-(55,16), its lines broken between words; any key closes it.
void ShowTextMessageBox(const char* message, bool beep);
// True for "Y", "y" or Enter, false for "N", "n" or Esc.
bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message);

// How a Y/N box treats the pointer and the cursor: the maintenance
// program's older box keeps the pointer shown while it saves the screen and
// leaves the cursor where the box put it.
struct YesNoBoxManners {
  bool hidePointerWhileSaving = true;
  bool restoreCursor = true;
};
bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message, const YesNoBoxManners& manners);

}  // namespace rpto
