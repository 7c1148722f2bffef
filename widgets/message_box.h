#pragma once
// acctmain's modal message box with an "Ok" button, and the fixed
// "Not Enough Memory" box.
#include <cstdint>

namespace widgets {

// Shows the text and waits for O, o, Enter, Esc or a click on "Ok"; the
// screen comes back. Neither the clock nor the idle time runs meanwhile.
void ShowMessageBox(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// ShowMessageBox ("Not Enough Memory", 200, 200, 450, 260).
void ShowNotEnoughMemory();

}  // namespace widgets
