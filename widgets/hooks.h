#pragma once
// The calls the toolkit makes up into the program that links it. acctmain
// defines them with its company functions; query and the toolkit's tests
// give their own definitions.
#include <cstdint>

namespace widgets {

// 1 when the idle log-out happened (the caller treats it as Esc), else 0.
uint8_t LogOutIfIdle();
// Alt+C runs the calculator and comes back as Ctrl+A; other keys unchanged.
void HandleCalculatorKey(int16_t& key);
// Runs the company function of a key-panel entry; the index becomes the
// answer (-4 the company changed, -1 done).
void RunCompanyAction(int16_t& index);
// 1 while a company is open.
extern uint8_t companyOpen;
// The title bar at the top of the screen, with or without its picture.
void DrawTitleBar(uint8_t withLogo);
// The status panel (title bar, period, date, clock area, key panel); clears
// screenDirty.
void DrawStatusPanel();
// Hands a report list to printing instead of showing it.
void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine);

}  // namespace widgets
