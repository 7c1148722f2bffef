#pragma once
// A pseudo-random whole number from 0 to n - 1.
#include <cstdint>

namespace rpto {

int32_t RandomBelow(int32_t n);

}  // namespace rpto
