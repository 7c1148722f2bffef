#pragma once
// acctmain's stop for what it cannot get past.
#include <cstdint>

// "\nError: %d %s" with the system's text for the current error on standard
// output, a key, exit status 1.
[[noreturn]] void FatalError(int16_t code);
