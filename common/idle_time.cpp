/*
 * Gives the idle timing its clock, cut to a signed 32-bit count of seconds.
 */
#include "common/idle_time.h"

#include "platform/clock.h"

namespace common {

int32_t Now_s() { return static_cast<int32_t>(clk::Epoch_s()); }

}  // namespace common
