#pragma once
// The idle timing of the key waits: when the current wait began (or the last
// button click was taken) and how long it has lasted. The buttons live here
// with the timing, because a click restarts it in every program.
#include <cstdint>

namespace common {

// Seconds of the system clock when the current key wait began, or when the
// last push-button click was taken.
extern int32_t idleStart;
// Whole seconds from idleStart to now, refreshed on every turn of a key wait.
extern int32_t idleSeconds;

// The system clock in whole seconds, as idleStart counts it.
int32_t Now_s();

}  // namespace common
