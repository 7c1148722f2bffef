#include "tests/widgets/test_hooks.h"

#include "widgets/hooks.h"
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
}  // namespace widget_test

namespace widgets {

uint8_t companyOpen = 1;

uint8_t LogOutIfIdle() {
  ++widget_test::logOutCalls;
  if (widget_test::whileIdle) widget_test::whileIdle();
  return widget_test::logOutMinutes > 0 && idleSeconds / 60 >= widget_test::logOutMinutes;
}

void HandleCalculatorKey(int16_t& key) {
  if (key != 302) return;
  if (widget_test::whileCalculating) widget_test::whileCalculating();
  key = 1;
}

void RunCompanyAction(int16_t& index) {
  ++widget_test::companyActionCalls;
  if (widget_test::duringCompanyAction) widget_test::duringCompanyAction();
  if (widget_test::companyActionCloses) companyOpen = 0;
  index = widget_test::companyActionAnswer;
}

void DrawTitleBar(uint8_t) { ++widget_test::titleBarCalls; }

void DrawStatusPanel() {
  ++widget_test::statusPanelCalls;
  screenDirty = 0;
}

void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine) {
  ++widget_test::printReportCalls;
  widget_test::printedCount = count;
  widget_test::printedReportType = reportType;
  widget_test::printedTitle = title ? title : "";
  widget_test::printedTextA = printTextA ? printTextA : "";
  widget_test::printedTextB = printTextB ? printTextB : "";
  widget_test::printedTotalLine = totalLine ? totalLine : "";
  widget_test::printedFirstRow = rows && count > 0 && rows[0] ? rows[0] : "";
}

}  // namespace widgets
