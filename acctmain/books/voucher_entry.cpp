// The voucher entry screen: lines until debits equal credits, the
// narration, then vobk posts the voucher.
#include <cstring>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/status_panel.h"
#include "acctmain/books/voucher_amounts.h"
#include "acctmain/books/voucher_exchange.h"
#include "acctmain/books/voucher_screen.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/screen_rects.h"
#include "common/voucher_requests.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace acctmain {

namespace {

// The length is bounded by the array, so a text that fills it without a terminating zero is still
// read correctly.
std::string StandardNarrationText() {
  return std::string(standardNarration, strnlen(standardNarration, sizeof standardNarration));
}

// Command 22: the narration for the first voucher and every account's
// balance at the working date. False when vobk gave no usable answer.
bool FetchCurrentBalances(std::vector<double>& balances, char* narration) {
  // The same count sizes the request and checks the reply, so the balances that come back can be
  // indexed by account number.
  const int count = accountTable.count;
  ByteWriter request;
  EncodeCurrentBalancesRequest(
      request, {StandardNarrationText(),
                std::vector<double>(accountTable.broughtForward.begin(), accountTable.broughtForward.begin() + count)});
  const Result<std::vector<uint8_t>> reply = RunVoucherCommand(VobkCommand::kNarrationAndBalances, request);
  if (!reply) return false;
  ByteReader in(*reply);
  const Result<CurrentBalancesReply> decoded = DecodeCurrentBalancesReply(in, count);
  if (!decoded.Ok()) {
    ShowNotice(decoded.Message());
    return false;
  }
  balances = decoded->balances;
  const std::string& text = decoded->narration;
  // Zeroing the whole buffer and copying at most one byte less than its size leaves the narration
  // terminated, however long the reply's text is.
  std::memset(narration, 0, kNarrationBufferSize);
  std::memcpy(narration, text.data(), std::min<std::size_t>(text.size(), kNarrationBufferSize - 1));
  return true;
}

// Command 11 on the lines up to the cursor; true when vobk posted them,
// the narration for the next voucher then taken from its answer.
bool PostVoucher(VoucherScreen& screen) {
  // The line at the cursor becomes the last one. Lines behind it, left from a longer earlier walk,
  // are cut off here and so not posted.
  currentEntryLine.next = nullptr;
  StoreLineAtCursor(screen.list, currentEntryLine);
  ByteWriter request;
  EncodePostVoucherRequest(request, {screen.LinesToSend(nextVoucherNumber, currentDate, -1), StandardNarrationText()});
  const Result<std::vector<uint8_t>> reply = RunVoucherCommand(VobkCommand::kPostVoucher, request);
  if (!reply) return false;
  ByteReader in(*reply);
  const Result<NarrationReply> decoded = DecodeNarrationReply(in);
  // An answer that cannot be decoded still counts as posted and just leaves the old narration
  // standing. Returning false would make the caller offer the same voucher again.
  if (decoded.Ok()) {
    const std::string& text = decoded->narration;
    std::memset(screen.narration, 0, kNarrationBufferSize);
    std::memcpy(screen.narration, text.data(), std::min<std::size_t>(text.size(), kNarrationBufferSize - 1));
  }
  return true;
}

void StartLine(EntryLine& line) {
  // Clears bit 15 as well, which CreateVoucherLine by itself would keep.
  line.flags = 0;
  line.amount = 0;
  line.voucherNumber = 0;
  CreateVoucherLine(line);
}

}  // namespace

// Runs three nested loops: one pass of the outer loop per walk through a voucher, of the middle
// one per line, of the inner one per try at an amount. balances holds each account's running
// balance, with the lines entered so far included. A refused voucher goes round the outer loop
// again with defaults set, so its own lines are offered for editing.
void EnterVouchers() {
  ClearScreen(0);
  DrawTitleBar(0);
  DrawVoucherHeading(20, 100);
  VoucherScreen screen(27);
  StartLine(currentEntryLine);
  screen.ShowDate(currentDate);
  std::vector<double> balances;
  if (!FetchCurrentBalances(balances, screen.narration)) return;
  std::vector<double> saved;
  for (;;) {
    // A voucher.
    screen.ClearTotals();
    screen.ShowNumber(nextVoucherNumber);
    // Taken before the first line changes a balance; a refused voucher goes back to this copy.
    saved = balances;
    double proposed = 0;
    for (;;) {
      // A line.
      if (!screen.PickSide(currentEntryLine)) return;
      if (!screen.PickAccount(currentEntryLine, 320, screen.defaults)) return;
      const int account = LineAccount(currentEntryLine);
      // A repeated walk offers the amount stored in the line, a new line the difference still
      // open.
      double amount = screen.defaults ? currentEntryLine.amount : proposed;
      screen.PlaceAmount(currentEntryLine, amount);
      const double sign = currentEntryLine.IsCredit() ? -1 : 1;
      for (;;) {
        const int16_t result = screen.EditAmount(amount, 1);
        if (screen.LoggedOut()) return;
        if (result == kEditEscaped) {
          if (AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11)) return;
          continue;
        }
        // A debit raises the balance and a credit lowers it: with 500 in the account, a credit of
        // 200 shows 300.
        balances[account] += sign * amount;
        screen.ShowBalance(balances[account]);
        // Compared in cents, so a rounding remainder such as -0.001 gives no warning. The warning
        // does not stop the entry.
        if (account == 0 && AmountToCents(balances[account]) < 0) {
          ShowNotice("Warning!!! Negative Cash");
        }
        currentEntryLine.amount = amount;
        bool counted = false;
        if (result != kEditUp) {
          // The last line the voucher has room for is accepted only if it closes the difference,
          // since no further line could.
          if (screen.lineCount >= kVoucherLineCapacity && screen.DifferenceWith(currentEntryLine) != 0) {
            ShowNotice("No More Lines In A Voucher");
          } else {
            counted = screen.CountLine(currentEntryLine);
          }
        }
        if (counted) break;
        // Counted once: the balance goes back before the amount is edited again.
        balances[account] -= sign * amount;
        if (result == kEditUp) {
          uint32_t number = nextVoucherNumber;
          if (!screen.EditNumberAndDate(number, currentDate)) return;
          nextVoucherNumber = number;
          // The line got its date when it was made, so a date changed here has to be copied into
          // it.
          currentEntryLine.date = currentDate;
        }
      }
      if (screen.StepRow()) {
        MoveScreenRegion(20, 140, 630, 370, 20, 100);
        screen.row = static_cast<int16_t>(screen.row - 50);
      }
      if (!screen.Balanced()) {
        StoreLineAtCursor(screen.list, currentEntryLine);
        // During a repeated walk the next stored line is loaded, up to the number of lines the
        // last walk had. Beyond that, defaults is cleared and new lines are appended.
        if (screen.defaults && screen.lineCount < screen.previousCount && HasNextAtEditCursor(screen.list)) {
          EntryLineList::AdvanceEditCursor(screen.list);
          LoadLineAtCursor(screen.list, currentEntryLine);
        } else {
          screen.defaults = 0;
          if (!AppendVoucherLine(screen.list)) return;
          // Proposes the account after this one. Past the end it wraps to 1, not 0: with 20
          // accounts, 19 is followed by 1.
          const int next = account + 1 < accountTable.count ? account + 1 : 1;
          VoucherScreen::Propose(currentEntryLine, screen.Difference(), next);
          currentEntryLine.date = currentDate;
          proposed = currentEntryLine.amount;
        }
        ++screen.lineCount;
        // The cursor now stands on the next line, so this stores the loaded or proposed line; the
        // finished one was stored before the cursor moved.
        StoreLineAtCursor(screen.list, currentEntryLine);
        continue;
      }
      StoreLineAtCursor(screen.list, currentEntryLine);
      screen.EditNarration();
      if (screen.LoggedOut()) return;
      break;
    }
    // Balanced: accept, or walk the same lines again.
    bool posted = false;
    // A failed post puts the question again, and answering no leads to another walk. With fewer
    // than two lines it is not asked at all.
    while (screen.lineCount >= 2 && AskYesNo("Accept it", 190, 200, 450, 280, 7, 11)) {
      if (PostVoucher(screen)) {
        posted = true;
        break;
      }
      // Nothing was posted: the lines stay, the number is not used up.
    }
    if (screen.LoggedOut() || !companyOpen) return;
    if (posted) {
      ClearArea(40, 370, 290, 470);
      ClearArea(20, 100, 640, 380);
      // Only a posted voucher uses up its number. balances is not reset here, because it already
      // includes the lines just posted.
      ++nextVoucherNumber;
      EntryLineList::Clear(screen.list);
      CreateVoucherLine(screen.list.firstLine);
      StartLine(currentEntryLine);
      screen.defaults = 0;
      screen.previousCount = 1;
      screen.RestartWalk();
      continue;
    }
    // The repeated walk adds every amount again, so without this step the refused lines would
    // count twice.
    balances = saved;
    ClearArea(20, 100, 560, 380);
    EntryLineList::RewindEditCursor(screen.list);
    LoadLineAtCursor(screen.list, currentEntryLine);
    // Set together with previousCount, which tells the walk how many stored lines it may offer.
    screen.defaults = 1;
    screen.previousCount = screen.lineCount;
    screen.RestartWalk();
  }
}

}  // namespace acctmain
