#pragma once
// Number text helpers of the input screens.
#include <cstdint>

namespace widgets {

// Keeps at most n characters after the first '.'; never rounds or lengthens.
void TrimDecimals(char* text, int16_t n);
// a when a < b, else b.
inline int16_t MinOf(int16_t a, int16_t b) { return a < b ? a : b; }

}  // namespace widgets
