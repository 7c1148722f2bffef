/*
 * Runs the main menu and its sub-menus as nested loops: each shows its list, calls the screen for
 * the answer and comes round again. The loops share two globals: companyOpen, which ends them once
 * the company is closed, and screenDirty, which asks for the status panel to be drawn again. Each
 * sub-menu declares its SubMenuDepth before its MenuWindow, so the window takes the deeper
 * position and is destroyed before the depth drops.
 */
#include "acctmain/books/menus.h"

#include <string>

#include "acctmain/books/books.h"
#include "acctmain/books/company_calls.h"
#include "acctmain/books/menu_window.h"
#include "acctmain/books/modify_routes.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/file_names.h"
#include "common/keys_mouse.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {
namespace {

// Not after the company was closed underneath: the company menu draws next.
void RedrawIfDirty() {
  if (screenDirty && companyOpen) DrawStatusPanel();
}

}  // namespace

void RunMainMenu() {
  ClearScreen(0);
  DrawStatusPanel();
  MenuWindow menu;
  while (companyOpen == 1) {
    const int16_t answer = menu.Run("Main Menu",
                                    {"%Accounts Info", "%Transactions", "%Balance Sheet", "%Profit & Loss A/c",
                                     "%Display Reports", "  P%rintings", "    %Exit"},
                                    {17, 17, 10});
    switch (answer) {
      case 1: RunAccountsInfoMenu(); break;
      case 2: RunTransactionsMenu(); break;
      case 3: ShowBalanceSheet(0); break;
      case 4: ShowProfitAndLoss(0); break;
      case 5: RunDisplayMenu(); break;
      case 6: RunPrintingMenu(); break;
      case 7:
      case -3:
        Beep();
        // companyOpen is read after the question, so a company closed while the question was up is
        // not followed by a quit.
        if (AskYesNo("Quit From Orvanta ?", 200, 200, 380, 255, 7, 11) && companyOpen) {
          QuitProgram();
        }
        break;
      case -4: break;
      // Other answers go straight back to the loop test and skip the redraw below; -4 does reach
      // it.
      default: continue;
    }
    RedrawIfDirty();
  }
  keyPanelActive = 0;
}

void RunAccountsInfoMenu() {
  SubMenuDepth depth;
  MenuWindow menu;
  for (;;) {
    titleTrailPending = 1;
    const int16_t answer = menu.Run("ACCOUNTS INFO", {"%groups", "%ledger", "%back"}, kSubMenuSpacing);
    // Comes before the answer is acted on, so the panel is also redrawn on the way out.
    RedrawIfDirty();
    if (answer == 1) RunGroupsMenu();
    else if (answer == 2) RunAccountsMenu();
    else if (answer == 3 || answer <= 0) return;
    // Logged out inside a master: the company menu comes next, not this one.
    if (!companyOpen) return;
  }
}

void RunTransactionsMenu() {
  SubMenuDepth depth;
  MenuWindow menu;
  titleTrailPending = 1;
  for (;;) {
    // The screens called below leave their repaint to this call on the next pass; RunVoucherQuery
    // sets screenDirty for it.
    RedrawIfDirty();
    const int16_t answer = menu.Run(
        "Transactions Menu", {"%New", "%Vouchers Query", "%Modify Old", "%Delete Voucher", "%back"}, kSubMenuSpacing);
    if (answer <= 0 || answer == 5) return;
    if (answer == 1) {
      EnterVouchers();
      ClearScreen(0);
    } else if (answer == 2) {
      RunVoucherQuery();
    } else if (answer == 3) {
      if (ChooseModifyRoute()) ClearScreen(0);
    } else if (answer == 4) {
      DeleteVouchers();
    }
    // Logged out inside a screen: no menu of the books without a company.
    if (!companyOpen) return;
  }
}

void RunDisplayMenu() {
  SubMenuDepth depth;
  MenuWindow menu;
  titleTrailPending = 1;
  for (;;) {
    const int16_t answer = menu.Run(
        "Display Menu", {"%trial Balance", "%day Book", "%Ledger", "%Group Summary", "%back"}, kWideSubMenuSpacing);
    // Only -3 and the back item leave. Another negative answer matches no branch below, so the
    // menu runs again while the company is open.
    if (answer == -3 || answer == 5) return;
    if (answer == 1) BrowseTrialBalance(0);
    else if (answer == 2) BrowseDayBook(0);
    else if (answer == 3) SelectLedger(0);
    else if (answer == 4) SelectGroupSummary();
    if (!companyOpen) return;
    DrawStatusPanel();
  }
}

uint8_t ChooseModifyRoute() {
  int16_t answer = 0;
  {
    // The inner block destroys the window and drops the extra depth before the chosen route runs,
    // so its screens start at the caller's depth.
    SubMenuDepth depth;
    MenuWindow menu;
    titleTrailPending = 1;
    keyPanelActive = 0;
    answer = menu.Run("Select Entry Through", {"%Date", "%Account Name"}, kSubMenuSpacing);
    keyPanelActive = 1;
  }
  if (answer == 1) {
    ModifyVoucherByDate();
    return 1;
  }
  if (answer == 2) {
    ModifyVoucherByAccount();
    return 1;
  }
  return 0;
}

void RunVoucherQuery() {
  // Set before the run, so success and failure alike leave a repaint due.
  screenDirty = 1;
  const Result<> run = RunChildProgram(QueryCommand::kListVouchers);
  if (run) return;
  // query draws in graphics mode and lists in text mode: one that stopped
  // midway may have left the text screen up. The next menu repaints.
  if (!gfx::IsGraphicsMode()) gfx::ResumeGraphics();
  gfx::SetBkColour(3);
  ShowMouseCursor();
  ShowNotice("The Voucher Query Failed: " + run.Message());
}

}  // namespace acctmain
