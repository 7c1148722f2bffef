/*
 * Runs one print session from the exchange file to the exit status. RunPrintProgram opens the
 * file, takes the working dates and hands over to RunPrintSetupMenu, which copies the request's
 * head into rptoState and loops over the setup menu until the user leaves. The two layouts in
 * rptoState carry the work between the steps: the designer edits them and PrintTo passes them to
 * the report. Failures travel as Result values and become status 1 at the end.
 */
#include "rpto/print/print_program.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/byte_codec.h"
#include "common/child_intake.h"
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

// These values are positions in kSetupItems and kPrintItems, so each enum and its caption array
// must be changed together.
enum SetupItem { kSettingsItem, kTitlePageItem, kOtherPagesItem, kPrintItem, kBackItem };
enum PrintItem { kToFileItem, kToPrinterItem };

bool ReadWorkingDates() {
  const GlbFileIntake glb = TakeChildGlbFile(GlbFilePart::kHead);
  if (!glb.header) ReportGlbFileFailure(glb.failure);
  return glb.header.has_value();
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

// The print menu: the path to print to, none on Esc.
std::optional<std::string> ChoosePrintPath(ListMenu& printMenu) {
  ClearScreenWhiteOnBlack();
  // Esc gives no path, which is different from a path that fails to open: nothing is printed and
  // no failure arises.
  switch (ChooseFromMenu(printMenu)) {
    case kToFileItem: return AskPrintFileName();
    case kToPrinterItem: return "prn";
    default: return std::nullopt;
  }
}

// A print that was quit is no failure; a failed one was reported.
Result<> PrintTo(const std::string& path) {
  switch (PrintReport(path, rptoState.reportType, rptoState.bodyStart, rptoState.titleLayout, rptoState.otherLayout)) {
    case PrintOutcome::CannotOpen: return Fail("Can Not Open Device For Output");
    case PrintOutcome::Failed: return Fail("Can Not Write To Device");
    default: return Done();
  }
}

}  // namespace

Result<> RunPrintSetupMenu() {
  Result<PrintRequest> request = ReadPrintRequestHead();
  if (!request) {
    dos::PrintErr("Error prn 4 : %s\n", request.Message().c_str());
    // Holds the message on the screen until a key is pressed.
    dos::WaitChar();
    return std::move(request).TakeFailure();
  }
  // A reference into request, which must therefore outlive every use of head.
  const PrintRequest& head = *request;
  // The first error reported outside a print; it gives the run its status
  // whatever the prints do.
  Result<> reported = Done();
  rptoState.activeCompany = head.company;
  rptoState.subTitleText = head.subTitleText;
  rptoState.reportType = head.reportType;
  rptoState.bodyStart = static_cast<int64_t>(kPrintBodyStart);
  const int64_t present = BodyLinesPresent(static_cast<int64_t>(kPrintRequestHeadSize));
  // With 120 lines announced and 100 present the user is told and can still print, but the run
  // ends with status 1. A negative count is treated in the same way.
  if (head.lineCount < 0 || head.lineCount > present) {
    // Printed as far as the whole lines go; the run still says it was not all.
    reported = Fail("The Print Request Holds " + std::to_string(present) + " Of Its " + std::to_string(head.lineCount) +
                    " Lines");
    dos::PrintErr("Error prn 5 : %s\n", reported.Message().c_str());
    dos::WaitChar();
  }
  BuildDefaultTitleLayout(rptoState.titleLayout, rptoState.activeCompany, rptoState.subTitleText, rptoState.reportType,
                          periodStart, periodEnd, currentDate);
  // Other pages start without boxes, so the designer's first visit to them takes its title texts
  // from the title layout.
  rptoState.otherLayout.count = 0;

  static const char* const kSetupItems[] = {"Print Settings", "Title Page Setup", "Other Pages Setup", "Print", "Back"};
  static const char* const kPrintItems[] = {"Print To File", "Print To Printer"};
  std::unique_ptr<ListMenu> setupMenu = ListMenu::Create(2, 2, 8, 5, kSetupItems, 0);
  std::unique_ptr<ListMenu> printMenu = ListMenu::Create(12, 12, 16, 2, kPrintItems, 0);
  // Both menus are created before the loop, so a shortage of memory for them shows up before the
  // user has done any work.
  if (!setupMenu || !printMenu) return ReportedOutOfMemory();
  ResetMouse();
  // The run's status is that of its last print: a failed print followed by
  // a good one ends well.
  Result<> lastPrint = Done();
  auto designed = [&reported](Result<> design) {
    // Only the first failure is kept; a later one does not replace it, and neither does a later
    // success.
    if (reported && !design) reported = std::move(design);
  };
  for (;;) {
    ShowSetupHelp();
    switch (ChooseFromMenu(*setupMenu)) {
      case kSettingsItem: EditPrintSettings(); break;
      case kTitlePageItem: designed(DesignLayout(rptoState.titleLayout, rptoState.titleLayout)); break;
      case kOtherPagesItem: designed(DesignLayout(rptoState.otherLayout, rptoState.titleLayout)); break;
      case kPrintItem:
        // Esc in the print menu leaves the status of the previous print as it was.
        if (const std::optional<std::string> path = ChoosePrintPath(*printMenu)) lastPrint = PrintTo(*path);
        break;
      // Back and Esc both end here. An error kept in reported outranks the last print, even a good
      // one.
      default: return !reported ? reported : lastPrint;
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
  // Must come before the setup menu, whose default title shows the period and the current date.
  if (!ReadWorkingDates()) {
    // From here on the exchange file is open, so each way out has to close it.
    exchangeStream.Close();
    return 1;
  }
  const Result<> run = RunPrintSetupMenu();
  // Closed only after the menu has ended, whether the run succeeded or failed.
  exchangeStream.Close();
  return run ? 0 : 1;
}

}  // namespace rpto
