#include "acctmain/company/period.h"

#include <cstring>
#include <string>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "acctmain/state/working_values.h"
#include "common/balance_requests.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/date_text.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/group_record.h"
#include "common/keys_mouse.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "platform/gfx.h"
#include "widgets/framed_window.h"
#include "widgets/input_box.h"
#include "widgets/key_panel.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace acctmain {
namespace {

constexpr int kDateFieldSize = 16;
// Compares year numbers, not elapsed time: a start in 2010 allows an end up to 31 December 2017,
// and a day in 2018 is refused.
constexpr int kMaxPeriodYears = 7;

// Every opening balance of the chart files, in account order; broughtForward takes them too.
std::vector<double> LoadOpenings() {
  std::vector<double> openings(accountCapacity, 0.0);
  AccountRecord scratch{};
  static_cast<void>(LoadAccounts(scratch, openings));
  // The openings stand in broughtForward while the earlier result is worked out, and remain there
  // when vobk gives no answer.
  for (int a = 0; a < accountTable.count; ++a) accountTable.broughtForward[a] = openings[a];
  return openings;
}

// The date of the last entry before the end of `span` (vobk's latest entry date).
bool LastEntryBefore(const WorkingDates& span, PackedDate& last) {
  ResetExchangeFile();
  const Result<std::vector<uint8_t>> reply =
      RunChild({.command = VobkCommand::kLatestEntryDate, .replySize = kPackedDateSize, .dates = span});
  if (!reply) return false;
  ByteReader in(*reply);
  const Result<LatestEntryDateReply> latest = DecodeLatestEntryDateReply(in);
  if (latest.Ok()) last = latest->date;
  return latest.Ok();
}

// The balances at the start of the period of `span`, and the next voucher
// number, from vobk with the carried result.
bool TakePeriodBalances(double carried, const std::vector<double>& openings, const WorkingDates& span) {
  ByteWriter request;
  EncodePeriodStartBalancesRequest(
      request, {carried, std::vector<double>(openings.begin(), openings.begin() + accountTable.count)});
  WriteRequest(request);
  const std::size_t size = 4 + 8 * static_cast<std::size_t>(accountTable.count);
  const Result<std::vector<uint8_t>> reply =
      RunChild({.command = VobkCommand::kPeriodStartBalances, .replySize = size, .dates = span});
  if (!reply) return false;
  ByteReader in(*reply);
  const Result<PeriodStartBalancesReply> balances = DecodePeriodStartBalancesReply(in, accountTable.count);
  if (!balances.Ok()) return false;
  nextVoucherNumber = balances->nextVoucherNumber;
  for (int a = 0; a < accountTable.count; ++a)
    accountTable.broughtForward[a] = balances->balances[static_cast<std::size_t>(a)];
  return true;
}

struct DateDialogField {
  InputBox box;
  char text[kDateFieldSize] = {};
};

// Edits a date field from `shown`; false on Esc or the idle log-out.
bool EditDate(DateDialogField& field, const PackedDate& shown, uint8_t checkBooks, int32_t logOutsAtStart) {
  std::snprintf(field.text, sizeof field.text, "%s", FormatDateText(shown).c_str());
  field.box.Draw(" ", -1, kTextInput, 0, 0, 0);
  const int16_t r = field.box.Edit(kDateInput, field.text, {.noEmpty = 1, .checkBooks = checkBooks});
  return r != kEditEscaped && !LoggedOutSince(logOutsAtStart);
}

void WriteAt(int x, int y, const char* text) {
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kBrown);
  gfx::OutTextXY(x, y, text);
}

}  // namespace

int16_t ApplyCompany(const CompanyRecord& record) {
  ParseFullDateText(currentDate, SlotText(record.booksBegin).c_str());
  activeCompany = record;
  // Modify User stays for the twentieth user; F9 then says there is no room.
  keyPanel.visibleCount = record.UsesSecurity() ? 11 : 9;
  const bool balanced = SetDefaultPeriod(SlotText(record.booksBegin).c_str());
  screenDirty = 1;
  showPercentInBalanceSheet = showPercentInGroupSummary = 1;
  balanceSheetScale = groupSummaryScale = 1;
  return balanced ? 0 : -4;
}

bool SetDefaultPeriod(const char* booksBeginText) {
  ParseFullDateText(periodStart, booksBeginText);
  periodEnd = periodStart;
  periodEnd.day = 31;
  periodEnd.month = 12;
  return LoadPeriodBalances();
}

bool LoadPeriodBalances() {
  const std::vector<double> openings = LoadOpenings();
  PackedDate booksBegin{};
  ParseFullDateText(booksBegin, SlotText(activeCompany.booksBegin).c_str());
  // Each run is given the span it needs; the working period itself stays.
  PackedDate last = booksBegin;
  bool answered = LastEntryBefore({booksBegin, periodStart, booksBegin}, last);
  double carried = 0;
  if (answered) {
    // The result made from the books' beginning up to the last entry before the period.
    const WorkingDates beforePeriod{booksBegin, last, last};
    int16_t pickedGroup = -1, profitAndLossRow = -1;
    double profitAndLoss = 0;
    uint8_t side = balanceSheetSideFlag;
    bool made = false;
    FetchProfitAndLossMade(pickedGroup, profitAndLoss, 0, 0, 0, made, beforePeriod);
    answered =
        made && FetchBalanceSheet(pickedGroup, profitAndLossRow, profitAndLoss, 0, carried, 1, side, beforePeriod) == 0;
    if (answered) balanceSheetSideFlag = side;
    // The sheet answers the size of the result and its side; "P&L A/C"
    // carries it signed, a profit on the credit side, so the books tie.
    if (side == 1) carried = -carried;
    if (answered) answered = TakePeriodBalances(carried, openings, {periodStart, periodEnd, last});
  }
  // A later period starts the income and expense accounts from nothing, so
  // that its reports tie.
  if (answered && PackedDate::IsAfter(periodStart, booksBegin)) {
    for (int a = 0; a < accountTable.count; ++a) {
      if (IsIncomeOrExpenseAccount(a)) accountTable.broughtForward[a] = 0;
    }
  }
  currentDate = periodEnd;
  return answered;
}

void EditCurrentDate() {
  const int32_t logOutsAtStart = idleLogOutCount;
  MessageWindow window;
  MessageWindow::Create(&window, 200, 180, 440, 262);
  window.Open("", "Date", 1, 0);
  WriteAt(300, 212, "DD- MM- YY");
  DateDialogField field;
  InputBox::Place(&field.box, 300, 225, 10, 10, "DATE", 1);
  if (EditDate(field, currentDate, 0, logOutsAtStart)) {
    screenDirty = 1;
    // The parse leaves the former working date in the line, so the line is given the new one
    // afterwards.
    ParseFullDateText(currentDate, field.text);
    currentEntryLine.date = currentDate;
  }
  window.Destroy(0);
}

void EditPeriod(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const int32_t logOutsAtStart = idleLogOutCount;
  MessageWindow window;
  MessageWindow::Create(&window, x1, static_cast<int16_t>(y1 - 15), x2, y2);
  window.Open("", "Period", 1, 0);
  WriteAt(x1 + 92, y1 + 8, "dd-mm-yy");
  DateDialogField field;
  InputBox::Place(&field.box, static_cast<int16_t>(x1 + 100), static_cast<int16_t>(y1 + 20), 10, 10, "Start At:", 1);
  PackedDate start{}, end{};
  PackedDate booksBegin{};
  const PackedDate entryDate = currentEntryLine.date;
  ParseFullDateText(booksBegin, SlotText(activeCompany.booksBegin).c_str());
  currentEntryLine.date = entryDate;
  for (;;) {
    if (!EditDate(field, periodStart, 1, logOutsAtStart)) return window.Destroy(0);
    ParseFullDateText(start, field.text);
    currentEntryLine.date = entryDate;
    if (!PackedDate::IsBefore(start, booksBegin)) break;
    ShowNotice("Error: Start date less than books beginning date");
  }
  field.box.Move(static_cast<int16_t>(x1 + 100), static_cast<int16_t>(y1 + 45));
  std::snprintf(field.box.label, sizeof field.box.label, "%s", "End Date");
  for (;;) {
    if (!EditDate(field, periodEnd, 1, logOutsAtStart)) return window.Destroy(0);
    ParseFullDateText(end, field.text);
    currentEntryLine.date = entryDate;
    if (!PackedDate::IsAfter(end, start)) {
      ShowNotice("Invalid Period");
    } else if (end.year - start.year > kMaxPeriodYears) {
      ShowNotice("Period Too Large");
    } else {
      break;
    }
  }
  periodStart = start;
  periodEnd = end;
  screenDirty = 1;
  // Damaged books: vobk has named the voucher; no figure of theirs is taken.
  if (!LoadPeriodBalances()) ShowNotice("Balances Of The Period Could Not Be Made");
  window.Destroy(0);
}

}  // namespace acctmain
