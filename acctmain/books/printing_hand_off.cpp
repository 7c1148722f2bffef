// The "Printing Menu" and the hand-off of a report list to rpto: the
// print request written into the exchange file, rpto run in text mode,
// graphics back for the next screen to repaint. Kept in one file with the
// menu so that a program with the menu links the hook the picker calls.
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/menu_window.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/keys_mouse.h"
#include "common/print_request.h"
#include "platform/gfx.h"
#include "widgets/key_wait.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {
const std::vector<const char*> kPrintingMenuItems = {"%Balance Sheet", "%trial Balance", "%day Book",
                                                     "%Ledger",        "%P&L Account",   "B%ack"};
constexpr int16_t kBackItem = 6;
constexpr std::size_t kHeadStart = 2 * kPrintTitleSize;
constexpr std::size_t kHeadEnd = kPrintBodyStart + 2;
}  // namespace

bool WritePrintRequestHead(CompanyRecord company, int16_t reportType, int16_t count) {
  PrintRequest head;
  head.company = company;
  head.reportType = reportType;
  head.lines.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
  const std::vector<uint8_t> bytes = EncodePrintRequest(head);
  return WriteExchangeBytes(bytes.data() + kHeadStart, kHeadEnd - kHeadStart);
}

void RunPrintingMenu() {
  const int32_t logOuts = idleLogOutCount;
  SubMenuDepth depth;
  titleTrailPending = 1;
  MenuWindow menu;
  for (;;) {
    const int16_t r = menu.Run("Printing Menu", kPrintingMenuItems, kWideSubMenuSpacing);
    if (r < 0 || r == kBackItem) break;
    switch (r) {
      case 1: ShowBalanceSheet(1); break;
      case 2: BrowseTrialBalance(1); break;
      case 3: BrowseDayBook(1); break;
      case 4: SelectLedger(1); break;
      case 5: ShowProfitAndLoss(1); break;
      default: break;
    }
    if (CompanyClosedSince(logOuts)) break;
    if (screenDirty) DrawStatusPanel();
  }
}

void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine) {
  PrintRequest request;
  request.titleText = printTextA ? printTextA : "";
  request.subTitleText = printTextB ? printTextB : "";
  request.company = activeCompany;
  request.reportType = reportType;
  request.totalLine = totalLine ? totalLine : "";
  request.columnHeading = title ? title : "";
  for (int16_t i = 0; i < count; ++i) request.lines.emplace_back(rows[i] ? rows[i] : "");
  const std::vector<uint8_t> bytes = EncodePrintRequest(request);
  const bool written = ResetExchangeFile() && WriteExchangeBytes(bytes.data(), kHeadStart) &&
                       WritePrintRequestHead(activeCompany, reportType, count) &&
                       WriteExchangeBytes(bytes.data() + kHeadEnd, bytes.size() - kHeadEnd);
  if (!written) {
    ShowNotice("Can Not Write Print Request");
    return;
  }
  // rpto works in text mode; the next list or menu repaints the screen.
  gfx::CloseGraphics();
  screenDirty = 1;
  const Result<> run = RunChildProgram(RptoCommand::kPrintReportList);
  gfx::ResumeGraphics();
  gfx::SetBkColour(3);
  ShowMouseCursor();
  if (!run) ShowNotice("Report Not Printed");
}

}  // namespace acctmain
