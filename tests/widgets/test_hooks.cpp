/*
 * Gives the toolkit a set of small program functions that count their calls, record arguments and
 * answer as the tests' switches say. A static object hands their addresses to SetProgramHooks.
 * Afterwards a widget reaches them through the hooks, while a test steers and reads them through
 * the shared variables. Nothing here sets those variables back, so a value stays until some code
 * changes it.
 */
#include "tests/widgets/test_hooks.h"

#include "widgets/program_hooks.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace widget_test {
int logOutMinutes = 0;
int logOutCalls = 0;
std::function<void()> whileIdle;
int titleBarCalls = 0;
int statusPanelCalls = 0;
int16_t companyActionAnswer = -1;
bool companyActionCloses = false;
int companyActionCalls = 0;
std::function<void()> whileCalculating;
std::function<void()> duringCompanyAction;
int printReportCalls = 0;
int printedCount = 0;
int printedReportType = 0;
std::string printedTitle, printedTextA, printedTextB, printedTotalLine, printedFirstRow;

uint8_t companyOpen = 1;

namespace {

uint8_t LogOutIfIdle() {
  ++logOutCalls;
  if (whileIdle) whileIdle();
  // Whole minutes count: 119 seconds are still 1.
  return logOutMinutes > 0 && idleSeconds / 60 >= logOutMinutes;
}

void HandleCalculatorKey(int16_t& key) {
  if (key != 302) return;
  if (whileCalculating) whileCalculating();
  // The list then sees Ctrl+A and copies its item.
  key = 1;
}

void RunCompanyAction(int16_t& index) {
  ++companyActionCalls;
  // The callback runs first, so it still sees the company open.
  if (duringCompanyAction) duringCompanyAction();
  if (companyActionCloses) companyOpen = 0;
  index = companyActionAnswer;
}

void DrawTitleBar(uint8_t) { ++titleBarCalls; }

void DrawStatusPanel() {
  ++statusPanelCalls;
  screenDirty = 0;
}

void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine) {
  ++printReportCalls;
  printedCount = count;
  printedReportType = reportType;
  printedTitle = title ? title : "";
  printedTextA = printTextA ? printTextA : "";
  printedTextB = printTextB ? printTextB : "";
  printedTotalLine = totalLine ? totalLine : "";
  // Only the first row is copied; a null or empty list gives an empty string.
  printedFirstRow = rows && count > 0 && rows[0] ? rows[0] : "";
}

uint8_t CompanyOpen() { return companyOpen; }

// Registered before any test runs: the test program's own object, so no
// link order decides it.
const bool registered = [] {
  ProgramHooks hooks;
  hooks.logOutIfIdle = &LogOutIfIdle;
  hooks.handleCalculatorKey = &HandleCalculatorKey;
  hooks.runCompanyAction = &RunCompanyAction;
  hooks.companyOpen = &CompanyOpen;
  hooks.drawTitleBar = &DrawTitleBar;
  hooks.drawStatusPanel = &DrawStatusPanel;
  hooks.printReportList = &PrintReportList;
  SetProgramHooks(hooks);
  return true;
}();

}  // namespace

}  // namespace widget_test
