/*
 * Runs the printing menu, which calls the report screens with their print flag set to 1 and comes
 * back after each one. The depth is raised before the window is created, because the window's top
 * is computed from it.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "widgets/hooks.h"
#include "widgets/idle_log_out.h"
#include "widgets/list_picker.h"
#include "widgets/list_window.h"
#include "widgets/screen_state.h"

namespace acctmain {

namespace {
const char* printingMenuItems[] = {"%Balance Sheet", "%trial Balance", "%day Book", "%Ledger", "%P&L Account",
                                   "B%ack"};
constexpr int16_t kBackItem = 6;
}  // namespace

void RunPrintingMenu() {
  const int32_t logOuts = idleLogOutCount;
  ++titleTrailDepth;
  titleTrailPending = 1;
  ListWindow window;
  ListWindow::Create(&window, 300, static_cast<int16_t>(100 + 14 * titleTrailDepth), 500, 360);
  for (;;) {
    const int16_t r = RunListWindow(window, printingMenuItems, 6, 25, 20, 0, 25, 1, "Printing Menu", 0, 0, 1, 0, 0,
                                    0, 0, nullptr, nullptr, 0);
    window.Close();
    // Items are numbered from 1, so 0 is not a choice and falls to the default branch.
    if (r < 0 || r == kBackItem) break;
    switch (r) {
      case 1: ShowBalanceSheet(1); break;
      case 2: BrowseTrialBalance(1); break;
      case 3: BrowseDayBook(1); break;
      case 4: SelectLedger(1); break;
      case 5: ShowProfitAndLoss(1); break;
      default: break;
    }
    // A break, not a return, so that the depth is lowered and the window destroyed on this way out
    // too.
    if (CompanyClosedSince(logOuts)) break;
    if (screenDirty) DrawStatusPanel();
  }
  --titleTrailDepth;
  window.Destroy(0);
}

}  // namespace acctmain
