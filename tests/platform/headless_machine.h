#pragma once
// The machine of the test program: headless, started once, and an empty
// script loaded again for each test (no input, the virtual clock reset).
#include <stdlib.h>

#include "platform/headless/script.h"
#include "platform/machine.h"

namespace platformtest {

inline void StartHeadlessMachine() {
  setenv("ORVANTA_FRONTEND", "headless", 1);
  pc::Start("platform_tests");
  headless::LoadScript("/dev/null", true);
}

}  // namespace platformtest
