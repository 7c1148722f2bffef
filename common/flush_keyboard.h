#pragma once

namespace common {

// Drops every key typed ahead.

// Reads and drops keys while one is waiting.
void FlushKeyboard();

}  // namespace common
