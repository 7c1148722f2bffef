#pragma once
// The one-column, titled, non-printing pick of the books screens.
#include <cstdint>
#include <vector>

namespace acctmain {

// The index of the picked item in `items` (the caller's order), or the
// picker's negative answer (-3 Esc, -1 nothing to pick or the idle log-out).
int16_t PickOne(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::vector<const char*> items, int16_t topGap,
                int16_t rowGap, int16_t textOffset, const char* title, uint8_t saveScreen, int16_t preselected,
                uint8_t sorted);

}  // namespace acctmain
