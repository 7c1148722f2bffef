#pragma once
// The calls the toolkit makes up into the program that links it. The
// program registers its table once at its start (acctmain in its start-up,
// query in its frame, the tests through their helper); a member left null
// keeps the default, which is what a program without a company needs: no
// idle log-out, no calculator, company actions done at once, no title bar,
// status panel or printing, a company open, no shut-down after FatalError.
#include <cstdint>

namespace widgets {

struct ProgramHooks {
  // 1 when the idle log-out happened (the caller treats it as Esc), else 0.
  uint8_t (*logOutIfIdle)() = nullptr;
  // Alt+C runs the calculator and comes back as Ctrl+A; other keys unchanged.
  void (*handleCalculatorKey)(int16_t& key) = nullptr;
  // Runs the company function of a key-panel entry; the index becomes the
  // answer (-4 the company changed, -1 done).
  void (*runCompanyAction)(int16_t& index) = nullptr;
  // 1 while a company is open (the program owns that state).
  uint8_t (*companyOpen)() = nullptr;
  // The title bar at the top of the screen, with or without its picture.
  void (*drawTitleBar)(uint8_t withLogo) = nullptr;
  // The status panel (title bar, period, date, clock area, key panel); clears
  // screenDirty.
  void (*drawStatusPanel)() = nullptr;
  // Hands a report list to printing instead of showing it.
  void (*printReportList)(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                          const char* printTextB, int16_t reportType, const char* totalLine) = nullptr;
  // Run by FatalError after the key, before the exit: the program's shut-down.
  void (*fatalErrorShutDown)() = nullptr;
};

// Null members take the defaults.
void SetProgramHooks(const ProgramHooks& hooks);
// The table in use, every member set.
const ProgramHooks& CurrentProgramHooks();

// The toolkit's calls through the table.
uint8_t LogOutIfIdle();
void HandleCalculatorKey(int16_t& key);
void RunCompanyAction(int16_t& index);
uint8_t CompanyOpen();
void DrawTitleBar(uint8_t withLogo);
void DrawStatusPanel();
void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine);

}  // namespace widgets
