#include "tests/widgets/test_hooks.h"

#include "widgets/hooks.h"
#include "widgets/screen_state.h"

namespace widget_test {
int logOutMinutes = 0;
int logOutCalls = 0;
int titleBarCalls = 0;
int statusPanelCalls = 0;
}  // namespace widget_test

uint8_t companyOpen = 1;

uint8_t LogOutIfIdle() {
  ++widget_test::logOutCalls;
  return widget_test::logOutMinutes > 0 && idleSeconds / 60 >= widget_test::logOutMinutes;
}

void HandleCalculatorKey(int16_t& key) {
  if (key == 302) key = 1;
}

void RunCompanyAction(int16_t& index) { index = -1; }

void DrawTitleBar(uint8_t) { ++widget_test::titleBarCalls; }

void DrawStatusPanel() {
  ++widget_test::statusPanelCalls;
  screenDirty = 0;
}

void PrintReportList(const char* const*, int16_t, const char*, const char*, const char*, int16_t, const char*) {}
