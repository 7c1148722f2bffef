#include "rpto/random_below.h"

#include <cstdlib>

namespace rpto {

int32_t RandomBelow(int32_t n) {
  // The 15-bit numbers of the old run-time library, scaled in 32 bits.
  const int32_t r = (std::rand() >> 16) & 0x7FFF;
  return static_cast<int32_t>(static_cast<int64_t>(n) * r / 32768);
}

}  // namespace rpto
