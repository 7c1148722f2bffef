#pragma once
// acctmain's stop for what it cannot get past.
#include <cstdint>
#include <string>

namespace widgets {

// "\nError: %d %s" with the system's text for the current error on standard
// output, a key, the program's shut-down (widgets/program_hooks.h), exit status 1.
[[noreturn]] void FatalError(int16_t code);
// The same stop for a line composed where the failure happened (a
// common::Result's message, e.g. common::ErrorLine of a code).
[[noreturn]] void FatalError(const std::string& line);

}  // namespace widgets
