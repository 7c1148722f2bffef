#include "rpto/print/print_program.h"

#include <memory>

#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "platform/con.h"
#include "platform/dos.h"
#include "rpto/list_menu.h"
#include "rpto/print/default_title_layout.h"
#include "rpto/print/layout_designer.h"
#include "rpto/print/menu_choice.h"
#include "rpto/print/print_report.h"
#include "rpto/print/print_request_state.h"
#include "rpto/print/print_settings.h"

using namespace common;

namespace rpto {

namespace {

enum SetupItem { kSettingsItem, kTitlePageItem, kOtherPagesItem, kPrintItem, kBackItem };
enum PrintItem { kToFileItem, kToPrinterItem };

bool ReadWorkingDates() {
  Result<std::vector<uint8_t>> bytes = ReadGlbFileStart(kGlbHeadSize);
  Result<GlbFileHead> head = Fail(bytes.Message());
  if (bytes) {
    ByteReader in(*bytes);
    head = DecodeGlbFileHead(in);
  }
  if (!head) {
    dos::PrintErr("Process GLBFILE : : %s\n", head.Message().c_str());
    dos::WaitChar();
    return false;
  }
  periodStart = head->periodStart;
  periodEnd = head->periodEnd;
  currentDate = head->currentDate;
  return true;
}

void ShowSetupHelp() {
  ClearScreenWhiteOnBlack();
  con::GotoXY(1, 10);
  con::PutS("\r\n1. Print Settings:- Change Various Settings like No Of Copies,Page Break After   Row No etc.");
  con::PutS(
      "\r\n2. Title Page Setup:- Allows You To Change How Your Report Start Header     Looks And What Should Be "
      "There.");
  con::PutS(
      "\r\n3. Other Pages Setup:- Allows You To Change How Your Report's Other     Pages Looks Like Following Each "
      "Page Break.");
  con::PutS("\r\n4. Print:- It Allows You To Choose Printing To Either File Or To Printer.");
  con::PutS("\r\n5. Back:- Returns Back.");
}

// The print menu, then the print; Esc prints nothing.
void RunPrintChoice(ListMenu& printMenu) {
  ClearScreenWhiteOnBlack();
  std::string path;
  switch (ChooseFromMenu(printMenu)) {
    case kToFileItem: path = AskPrintFileName(); break;
    case kToPrinterItem: path = "prn"; break;
    default: return;
  }
  const PrintOutcome outcome =
      PrintReport(path, rptoState.reportType, rptoState.bodyStart, rptoState.titleLayout, rptoState.otherLayout);
  rptoState.lastPrintFailed = outcome == PrintOutcome::CannotOpen || outcome == PrintOutcome::Failed;
}

}  // namespace

bool RunPrintSetupMenu() {
  PrintRequest head;
  std::string error;
  if (!ReadPrintRequestHead(head, error)) {
    dos::PrintErr("Error prn 4 : %s\n", error.c_str());
    dos::WaitChar();
    rptoState.errorReported = true;
    return false;
  }
  rptoState.activeCompany = head.company;
  rptoState.subTitleText = head.subTitleText;
  rptoState.reportType = head.reportType;
  rptoState.bodyStart = static_cast<int64_t>(kPrintBodyStart);
  const int64_t present = BodyLinesPresent(static_cast<int64_t>(kPrintRequestHeadSize));
  if (head.lineCount < 0 || head.lineCount > present) {
    // Printed as far as the whole lines go; the run still says it was not all.
    dos::PrintErr("Error prn 5 : The Print Request Holds %lld Of Its %d Lines\n", static_cast<long long>(present),
                  head.lineCount);
    dos::WaitChar();
    rptoState.errorReported = true;
  }
  BuildDefaultTitleLayout(rptoState.titleLayout, rptoState.activeCompany, rptoState.subTitleText, rptoState.reportType,
                          periodStart, periodEnd, currentDate);
  rptoState.otherLayout.count = 0;

  static const char* const kSetupItems[] = {"Print Settings", "Title Page Setup", "Other Pages Setup", "Print",
                                            "Back"};
  static const char* const kPrintItems[] = {"Print To File", "Print To Printer"};
  std::unique_ptr<ListMenu> setupMenu = ListMenu::Create(2, 2, 8, 5, kSetupItems, 0);
  std::unique_ptr<ListMenu> printMenu = ListMenu::Create(12, 12, 16, 2, kPrintItems, 0);
  if (!setupMenu || !printMenu) {
    ReportOutOfMemory();
    rptoState.errorReported = true;
    return false;
  }
  ResetMouse();
  for (;;) {
    ShowSetupHelp();
    switch (ChooseFromMenu(*setupMenu)) {
      case kSettingsItem: EditPrintSettings(); break;
      case kTitlePageItem: DesignLayout(rptoState.titleLayout, rptoState.titleLayout); break;
      case kOtherPagesItem: DesignLayout(rptoState.otherLayout, rptoState.titleLayout); break;
      case kPrintItem: RunPrintChoice(*printMenu); break;
      default: return true;
    }
  }
}

int RunPrintProgram() {
  Result<> exchange = OpenChildExchangeFile();
  if (!exchange) {
    dos::PrintErr("Error prn 3 : : %s\n", exchange.Message().c_str());
    dos::WaitChar();
    return 1;
  }
  if (!ReadWorkingDates()) {
    exchangeStream.Close();
    return 1;
  }
  RunPrintSetupMenu();
  exchangeStream.Close();
  return rptoState.errorReported || rptoState.lastPrintFailed ? 1 : 0;
}

}  // namespace rpto
