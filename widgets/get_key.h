#pragma once
// The key wait of acctmain's screens, with idle timing.
#include <cstdint>

namespace widgets {

// Waits for a key, counting idle seconds and letting the idle log-out act;
// the key code, or 27 when the log-out happened.
int16_t GetKey();

}  // namespace widgets
