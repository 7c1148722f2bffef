#pragma once
// The query program's stop for what it cannot get past.
#include <cstdint>

namespace query {

// "\nError: %d %s" with the system's text for the current error, a key,
// exit status 1 (a stop is never a complete run).
[[noreturn]] void ExitWithError(int16_t code);

}  // namespace query
