// Modifying a posted voucher: vobk loads it, the user walks its lines,
// vobk stores it back in place (same number of lines) or replaced.
#include <cstring>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/modify_routes.h"
#include "acctmain/books/voucher_amounts.h"
#include "acctmain/books/voucher_exchange.h"
#include "acctmain/books/voucher_screen.h"
#include "acctmain/state/notice.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_commands.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "common/voucher_requests.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "widgets/ask_yes_no.h"
#include "widgets/list_picker.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace acctmain {

namespace {

// Command 14: the voucher's lines, checked before the screen takes them.
bool LoadVoucher(int32_t voucherId, std::vector<EntryLine>& lines) {
  // One bad line rejects the whole voucher. lines may then hold the part read so far, so it is not
  // to be used after false.
  ByteWriter request;
  EncodeVoucherIdRequest(request, {voucherId});
  const Result<std::vector<uint8_t>> reply = RunVoucherCommand(VobkCommand::kLoadVoucher, request);
  if (!reply) return false;
  ByteReader in(*reply);
  const Result<LoadedVoucherReply> loaded = DecodeLoadedVoucherReply(in, kVoucherLineCapacity);
  if (!loaded.Ok()) {
    ShowNotice(loaded.Message());
    return false;
  }
  lines.clear();
  for (const LineBlock& block : loaded->lines) {
    EntryLine line = BlockToLine(block);
    const int account = LineAccount(line);
    // Account numbers index accountTable, so one outside it must not get as far as the screen.
    if (account < 0 || account >= accountTable.count) {
      ShowNotice("Voucher Names An Unknown Account");
      return false;
    }
    if (!LineAmountFits(line.amount)) {
      ShowNotice("Voucher Amount Too Large");
      return false;
    }
    lines.push_back(line);
  }
  return true;
}

// Esc typed while the lines are walked asks to leave.
bool QuitAsked() {
  // Tested first so that the walk does not stop to wait for a key. A waiting key other than Esc is
  // read and dropped.
  if (!kbd::KeyWaiting()) return false;
  return ReadKey() == 27 && AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11);
}

}  // namespace

// Loads the voucher into the screen's list, walks its lines until they balance, then has vobk
// store the result. Nothing is sent back before the user accepts, so each return ahead of that
// leaves the posted voucher as it was. A refusal starts another walk over the edited lines, not
// over the loaded ones.
void ModifyVoucher(int32_t voucherId) {
  ClearScreen(0);
  DrawVoucherHeading(20, 100);
  VoucherScreen screen(180);
  std::vector<EntryLine> loaded;
  // An empty voucher must stop here, since loaded[0] is read below.
  if (!LoadVoucher(voucherId, loaded) || loaded.empty()) return;
  // The lines into the list, their texts into the narration (bounded).
  std::size_t narrationLength = 0;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    // StoreLineAtCursor copies next too; the links of this list are made by AppendVoucherLine.
    loaded[i].next = nullptr;
    StoreLineAtCursor(screen.list, loaded[i]);
    const std::size_t textLength = strnlen(loaded[i].text, kLineTextLength);
    // One byte is kept back for the terminating zero. Once the buffer is full room is 0 and the
    // remaining texts add nothing.
    const std::size_t room = kNarrationBufferSize - 1 - narrationLength;
    std::memcpy(screen.narration + narrationLength, loaded[i].text, std::min(textLength, room));
    narrationLength += std::min(textLength, room);
    // Appends between lines but not after the last: three lines take two appends.
    if (i + 1 < loaded.size() && !AppendVoucherLine(screen.list)) return;
  }
  // Stays at the count vobk has on file, while previousCount follows the latest walk.
  const int storedCount = static_cast<int>(loaded.size());
  screen.previousCount = storedCount;
  // Number and date are taken from the first line and sent for the voucher as a whole.
  uint32_t number = loaded[0].voucherNumber;
  PackedDate date = loaded[0].date;
  EntryLineList::RewindEditCursor(screen.list);
  EntryLine line = loaded[0];
  // Brings in the link to the second line, which loaded[0] lacks. Stored back without it, the line
  // would cut the list after itself.
  LoadLineAtCursor(screen.list, line);
  InputBox narrationView;
  InputBox::Place(&narrationView, 50, 380, 27, 180, "", 0);
  narrationView.Draw(screen.narration, -1, kTextInput, 1, 1, 27);
  screen.DrawFrame(number, date);
  for (;;) {
    // A walk over the lines.
    for (;;) {
      if (!screen.PickSide(line)) return;
      if (!screen.PickAccount(line, 300, true)) return;
      double amount = line.amount;
      screen.PlaceAmount(line, amount);
      for (;;) {
        const int16_t result = screen.EditAmount(amount, 0);
        if (screen.LoggedOut() || result == kEditEscaped) return;
        line.amount = amount;
        // Moving up edits the number and date, then returns to the same amount; the line has not
        // been counted yet.
        if (result == kEditUp) {
          if (!screen.EditNumberAndDate(number, date)) return;
          continue;
        }
        // A full voucher takes this line only if it makes debits equal credits.
        if (screen.lineCount >= kVoucherLineCapacity && screen.DifferenceWith(line) != 0) {
          ShowNotice("No More Lines In A Voucher");
          continue;
        }
        if (screen.CountLine(line)) break;
      }
      if (screen.StepRow()) {
        ClearArea(20, 100, 630, 350);
        screen.row = 0;
      }
      const bool balanced = screen.Balanced();
      if (balanced) {
        // Ends the list at the line that balances. If four loaded lines already balance after the
        // second, the other two drop out.
        line.next = nullptr;
        StoreLineAtCursor(screen.list, line);
      } else {
        StoreLineAtCursor(screen.list, line);
        if (screen.lineCount < screen.previousCount && HasNextAtEditCursor(screen.list)) {
          EntryLineList::AdvanceEditCursor(screen.list);
          LoadLineAtCursor(screen.list, line);
        } else {
          if (!AppendVoucherLine(screen.list)) return;
          // Starts the new line from the open difference and the same account as the line before.
          VoucherScreen::Propose(line, screen.Difference(), LineAccount(line));
        }
        ++screen.lineCount;
      }
      if (QuitAsked()) return;
      if (screen.LoggedOut()) return;
      // Stores the line the cursor has moved to; a balanced walk has not moved and stores the same
      // line again.
      StoreLineAtCursor(screen.list, line);
      if (balanced) break;
    }
    ClearArea(40, 350, 400, 479);
    screen.EditNarration();
    if (screen.LoggedOut()) return;
    // Returns once vobk has stored the voucher. A failed run asks again with the edited lines
    // intact.
    while (screen.lineCount >= 2 && AskYesNo("  Accept", 190, 200, 450, 280, 7, 11)) {
      ByteWriter request;
      EncodeStoreVoucherRequest(request, {voucherId, screen.LinesToSend(number, date, 6)});
      // With four lines on file, four edited lines are rewritten in place, while three or five
      // replace the voucher.
      const VobkCommand code =
          screen.lineCount == storedCount ? VobkCommand::kRewriteVoucher : VobkCommand::kReplaceVoucher;
      if (RunVoucherCommand(code, request)) return;
    }
    ClearArea(20, 100, 560, 380);
    EntryLineList::ResetCursors(screen.list);
    LoadLineAtCursor(screen.list, line);
    // The next walk offers as many lines as this one ended with, which may differ from the number
    // loaded.
    screen.previousCount = screen.lineCount;
    screen.RestartWalk();
    screen.ClearTotals();
  }
}

void ModifyVoucherByDate() {
  int32_t voucherId = -1;
  const int16_t row = PickDayBookVoucher(voucherId, 0);
  // A negative row means no voucher to modify. A valid row can still come with a negative id,
  // which is handled next.
  if (row < 0) return;
  if (voucherId < 0) {
    // The voucher went since the day book was listed.
    ShowNotice("Voucher Not Found");
    return;
  }
  ModifyVoucher(voucherId);
  ClearScreen(0);
}

void ModifyVoucherByAccount() {
  std::vector<const char*> items;
  // The pointers are borrowed from accountTable, so the names must not change while the list is
  // open.
  for (int i = 0; i < accountTable.count; ++i) items.push_back(accountTable.names[i].c_str());
  const int16_t account = PickFromList({300, 100, 540, 380}, items.data(), static_cast<int16_t>(items.size()),
                                       {.textXOffset = 2,
                                        .titled = 1,
                                        .title = "Select Entry Account No",
                                        .saveBackground = 1,
                                        .sorted = 1,
                                        .drawTrail = 1});
  // The pick is used as the account number itself, which is why items is filled in account order
  // with no name left out.
  if (account >= 0) BrowseLedger(account, 0);
}

}  // namespace acctmain
