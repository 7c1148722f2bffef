#pragma once
// The tests' side of the toolkit's calls up into the program: switches that
// the tests set, and counters of what the toolkit called.
#include <cstdint>
#include <functional>
#include <string>

namespace widget_test {

// LogOutIfIdle answers 1 once idleSeconds reaches this many minutes; 0
// never logs out.
extern int logOutMinutes;
// What the toolkit sees as the company state; 1 unless a test closes it.
extern uint8_t companyOpen;
extern int logOutCalls;
// Called by every LogOutIfIdle, so a test can act while a widget waits.
extern std::function<void()> whileIdle;
extern int titleBarCalls;
extern int statusPanelCalls;
// What RunCompanyAction makes of the index: -1 (the action is done) or -4
// (it opened another company); with companyActionCloses it also leaves no
// company open.
extern int16_t companyActionAnswer;
extern bool companyActionCloses;
extern int companyActionCalls;
// Run inside the calculator (Alt+C) and inside a company action, where the
// program's own dialogs wait for keys.
extern std::function<void()> whileCalculating;
extern std::function<void()> duringCompanyAction;
// PrintReportList's calls and the arguments of the last one.
extern int printReportCalls;
extern int printedCount;
extern int printedReportType;
extern std::string printedTitle, printedTextA, printedTextB, printedTotalLine, printedFirstRow;

}  // namespace widget_test
