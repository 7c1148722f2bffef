#pragma once
// The key wait of acctmain's screens, with idle timing, and the idle log-out
// as the waiting widgets see it. Every log-out is counted, so a screen or
// dialog that began before it can tell, even through layers that only hand
// back Esc, that it must end at once.
#include <cstdint>

#include "widgets/screen_state.h"

namespace widgets {

// Waits for a key, counting idle seconds and letting the idle log-out act;
// the key code, or 27 when the log-out happened.
int16_t GetKey();

// Log-outs seen so far by the widgets' waits: idleLogOutCount, with the
// widgets' state (screen_state.h).

// LogOutIfIdle, counted: 1 when it logged out.
uint8_t LoggedOutWhileIdle();

// 1 when a log-out happened since the count was `seenAtStart`.
inline uint8_t LoggedOutSince(int32_t seenAtStart) { return idleLogOutCount != seenAtStart; }

}  // namespace widgets
