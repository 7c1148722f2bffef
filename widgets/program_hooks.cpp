/*
 * Keeps one table of calls from the toolkit into the linked program and passes each call on
 * through it. SetProgramHooks fills the table member by member, with a default where the given one
 * is null, so the forwarding functions at the end call without a null test.
 */
#include "widgets/program_hooks.h"

namespace widgets {

namespace {

uint8_t NoLogOut() { return 0; }
void NoCalculator(int16_t&) {}
// The answer -1 means done, so a list that ran the action carries on.
void CompanyActionDone(int16_t& index) { index = -1; }
// With 0 here a list would end as logged out after its first panel action.
uint8_t AlwaysOpen() { return 1; }
void NoTitleBar(uint8_t) {}
void NoStatusPanel() {}
void NoPrinting(const char* const*, int16_t, const char*, const char*, const char*, int16_t, const char*) {}
void NoShutDown() {}

constexpr ProgramHooks kDefaults{&NoLogOut,   &NoCalculator,  &CompanyActionDone, &AlwaysOpen,
                                 &NoTitleBar, &NoStatusPanel, &NoPrinting,        &NoShutDown};

// Filled from a constant before start-up code runs, so a call made ahead of SetProgramHooks
// reaches the defaults.
ProgramHooks hooksInUse = kDefaults;

template <typename F>
void Choose(F& member, F given, F fallback) {
  member = given ? given : fallback;
}

}  // namespace

// Replaces the whole table: a member left null goes back to its default, not to the function
// registered before.
void SetProgramHooks(const ProgramHooks& hooks) {
  Choose(hooksInUse.logOutIfIdle, hooks.logOutIfIdle, kDefaults.logOutIfIdle);
  Choose(hooksInUse.handleCalculatorKey, hooks.handleCalculatorKey, kDefaults.handleCalculatorKey);
  Choose(hooksInUse.runCompanyAction, hooks.runCompanyAction, kDefaults.runCompanyAction);
  Choose(hooksInUse.companyOpen, hooks.companyOpen, kDefaults.companyOpen);
  Choose(hooksInUse.drawTitleBar, hooks.drawTitleBar, kDefaults.drawTitleBar);
  Choose(hooksInUse.drawStatusPanel, hooks.drawStatusPanel, kDefaults.drawStatusPanel);
  Choose(hooksInUse.printReportList, hooks.printReportList, kDefaults.printReportList);
  Choose(hooksInUse.fatalErrorShutDown, hooks.fatalErrorShutDown, kDefaults.fatalErrorShutDown);
}

// The reference is to the live table, so a later SetProgramHooks shows through it.
const ProgramHooks& CurrentProgramHooks() { return hooksInUse; }

uint8_t LogOutIfIdle() { return hooksInUse.logOutIfIdle(); }
void HandleCalculatorKey(int16_t& key) { hooksInUse.handleCalculatorKey(key); }
void RunCompanyAction(int16_t& index) { hooksInUse.runCompanyAction(index); }
uint8_t CompanyOpen() { return hooksInUse.companyOpen(); }
void DrawTitleBar(uint8_t withLogo) { hooksInUse.drawTitleBar(withLogo); }
void DrawStatusPanel() { hooksInUse.drawStatusPanel(); }
void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine) {
  hooksInUse.printReportList(rows, count, title, printTextA, printTextB, reportType, totalLine);
}

}  // namespace widgets
