#pragma once
// The key wait of the text widgets.
#include <cstdint>

namespace rpto {

// Polls the keyboard until a key is there (each empty poll counts as idle),
// then reads it.
int16_t WaitKey();

}  // namespace rpto
