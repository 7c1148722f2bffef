#pragma once
// acctmain's stop for what it cannot get past.
#include <cstdint>

namespace widgets {

// Run by FatalError after the key, before the exit: acctmain's shut-down.
// None by default.
using FatalErrorShutDown = void (*)();
extern FatalErrorShutDown fatalErrorShutDown;

// "\nError: %d %s" with the system's text for the current error on standard
// output, a key, the shut-down, exit status 1.
[[noreturn]] void FatalError(int16_t code);

}  // namespace widgets
