// The toolkit's and the books' calls up into acctmain's company side.
#include "acctmain/company/program_calls.h"

#include "acctmain/books/books.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/company/key_panel_actions.h"
#include "acctmain/company/log_in.h"
#include "acctmain/company/start_up.h"
#include "acctmain/state/working_state.h"
#include "common/keys_mouse.h"

using namespace common;

namespace acctmain {

namespace {

// Alt+C is used up here: the calculator runs and the key is then replaced by kKeyCtrlA, so the
// caller does not see Alt+C again. Other keys pass unchanged.
void HandleCalculatorKey(int16_t& key) {
  if (key != kKeyAltC) return;
  RunCalculator();
  key = kKeyCtrlA;
}

// The toolkit gets the flag through a function, so each call reads its present value.
uint8_t CompanyOpen() { return companyOpen; }

// The list is saved first, while currentCompanyNumber still names the open company. A failed save
// is shown, but the program ends all the same.
void QuitFromMainMenu() {
  SaveCompanyList();
  EndProgram(0);
}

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

CompanyCalls CompanyCallsOfAcctmain() {
  CompanyCalls calls;
  calls.drawPicture = &DrawPictureFromChild;
  calls.quitProgram = &QuitFromMainMenu;
  return calls;
}

}  // namespace acctmain
