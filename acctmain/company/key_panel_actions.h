#pragma once
// The company key panel and its functions, the settings screen, the
// calculator line and the idle log-out. The toolkit calls the last three
// through widgets/program_hooks.h.
#include <cstdint>

namespace acctmain {

// The working date today; the 11 entries laid out, 9 of them answering.
void BuildCompanyKeyPanel();
// Runs the entry's function; the index becomes the answer (-4 the company
// changed, -1 done).
void RunCompanyAction(int16_t& index);
void RunSettingsScreen();
void RunCalculator();
// 1 when it logged out.
uint8_t LogOutIfIdle();

// The settings form's first three values: whole numbers from 1 up to what
// their setting holds.
bool IsWholeNumberFromOne(const char* text, long long largest);

}  // namespace acctmain
