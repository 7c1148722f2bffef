#pragma once
// acctmain's stop for what it cannot get past.
#include <cstdint>

namespace widgets {

// "\nError: %d %s" with the system's text for the current error on standard
// output, a key, the program's shut-down (widgets/program_hooks.h), exit status 1.
[[noreturn]] void FatalError(int16_t code);

}  // namespace widgets
