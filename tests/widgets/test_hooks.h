#pragma once
// The tests' side of the toolkit's calls up into the program: switches that
// the tests set, and counters of what the toolkit called.
#include <cstdint>

namespace widget_test {

// LogOutIfIdle answers 1 once idleSeconds reaches this many minutes; 0
// never logs out.
extern int logOutMinutes;
extern int logOutCalls;
extern int titleBarCalls;
extern int statusPanelCalls;

}  // namespace widget_test
