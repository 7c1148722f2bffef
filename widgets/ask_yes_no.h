#pragma once
// The modal Yes/No question of acctmain's screens.
#include <cstdint>

namespace widgets {

// Shows the text with "Yes" (focused) and "No" and waits, keeping the clock
// running and counting idle time (the idle log-out answers No): y or n,
// Enter for the focused button, Esc for No, Tab, Left and Right to move the
// focus, or a click. 1 for Yes, 0 for No; the screen comes back.
uint8_t AskYesNo(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t normalColour,
                 int16_t focusColour);

}  // namespace widgets
