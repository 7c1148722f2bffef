#pragma once
// The children's modal message box with an "Ok" button.
#include <cstdint>

namespace common {

struct PushButton;

// Shows the text in a panel on the rectangle and waits for O, o, Enter, Esc
// or a click on "Ok"; the screen under the box is put back.
void ShowOkBox(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Waits for O, o, Enter, Esc or a click on the box's "Ok" button.
void WaitForOk(PushButton& ok);

}  // namespace common
