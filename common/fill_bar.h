#pragma once
// A filled bar drawn with the mouse cursor hidden.
#include <cstdint>

namespace common {

// Solid fill in the colour; the caller's fill settings are restored after.
void FillBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

}  // namespace common
