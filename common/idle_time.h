#pragma once
// The idle timing of the key waits: when the current wait began (or the last
// button click was taken) and how long it has lasted. The buttons live here
// with the timing, because a click restarts it in every program.
#include <cstdint>

#include "common/shared_state.h"

namespace common {

// idleStart and idleSeconds are fields of the common state (shared_state.h).

// The system clock in whole seconds, as idleStart counts it.
int32_t Now_s();

}  // namespace common
