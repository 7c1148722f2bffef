#pragma once
// Clearing acctmain's graphics screen.
#include <cstdint>

namespace widgets {

// Clears the screen and marks the status panel dirty; with withTitleBar the
// title bar with its picture is drawn again.
void ClearScreen(uint8_t withTitleBar);

}  // namespace widgets
