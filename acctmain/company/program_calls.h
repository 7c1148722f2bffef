#pragma once
// acctmain's side of the toolkit's calls up into the program
// (widgets/program_hooks.h): what it registers at its start.
#include <cstdint>

#include "acctmain/company/working_state.h"
#include "widgets/program_hooks.h"

namespace acctmain {

// The title bar at the top of the screen, with or without its picture.
void DrawTitleBar(uint8_t withLogo);
// The status panel (title bar, period, date, clock area, key panel); clears
// screenDirty.
void DrawStatusPanel();
// Hands a report list to rpto instead of showing it.
void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine);

// acctmain's calls for the toolkit, without the shut-down after FatalError
// (ConstructGlobals adds that).
widgets::ProgramHooks ProgramHooksOfAcctmain();

}  // namespace acctmain
