// The toolkit's calls up into acctmain.
#include "acctmain/company/program_calls.h"

#include "acctmain/company/key_panel_actions.h"
#include "common/keys_mouse.h"

using namespace common;

namespace acctmain {

namespace {

// Other keys pass through unchanged. After the calculator the key is replaced, so the caller does
// not see Alt+C again.
void HandleCalculatorKey(int16_t& key) {
  if (key != kKeyAltC) return;
  RunCalculator();
  key = kKeyCtrlA;
}

// A function rather than a copied value, so the toolkit gets the flag as it stands at each call.
uint8_t CompanyOpen() { return companyOpen; }

}  // namespace

widgets::ProgramHooks ProgramHooksOfAcctmain() {
  widgets::ProgramHooks hooks;
  hooks.logOutIfIdle = &LogOutIfIdle;
  hooks.handleCalculatorKey = &HandleCalculatorKey;
  hooks.runCompanyAction = &RunCompanyAction;
  hooks.companyOpen = &CompanyOpen;
  hooks.drawTitleBar = &DrawTitleBar;
  hooks.drawStatusPanel = &DrawStatusPanel;
  hooks.printReportList = &PrintReportList;
  return hooks;
}

}  // namespace acctmain
