/*
 * Draws and edits a voucher on the screen, and turns its finished lines into blocks to send. The
 * steps for one line share the pixel offset `row`: PickSide settles debit or credit, PickAccount
 * the account, and PlaceAmount moves the amount and balance boxes to that side, so it has to run
 * before EditAmount and ShowBalance. CountLine then adds the line to the running cents, from which
 * Difference and Propose work out the balancing line. EditNarration sizes its text by lineCount,
 * and LinesToSend cuts that text into one slice per line.
 */
#include "acctmain/books/voucher_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "acctmain/books/pick_one.h"
#include "acctmain/books/voucher_amounts.h"
#include "acctmain/state/notice.h"
#include "common/chart_tables.h"
#include "common/exits.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/fatal_error.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace entries;
using namespace widgets;

namespace acctmain {

namespace {

// The index is the side: 0 debit, 1 credit. PickSide offers the labels in this order and reads the
// picked index back as the side.
const char* const kSideLabels[2] = {"Dr", "Cr"};
constexpr int16_t kNoScrollMemory = 1210;

// The remainders bound each part to its width, so the text is ten characters and its end mark,
// within the 12 bytes.
void DateText(const PackedDate& date, char (&text)[12]) {
  std::snprintf(text, sizeof text, "%02d-%02d-%4d", date.day % 100, date.month % 100, date.year % 10000);
}

// The characters an amount box shows.
int ShownWidth(const InputBox& box) { return static_cast<int>(box.visibleWidth) - 1; }

}  // namespace

// The bar and its column titles stand at fixed places; x and y shift only the three rules, one
// above the totals and a double one below.
void DrawVoucherHeading(int16_t x, int16_t y) {
  const HiddenMouseCursor hidden;
  FillBar(0, 25, 639, 45, 7);
  gfx::SetColour(gfx::kBlue);
  gfx::OutTextXY(4, 31, "   TYPE      PARTICULARS                      DEBIT           CREDIT");
  gfx::SetColour(8);
  gfx::Line(x + 380, y + 320, x + 580, y + 320);
  gfx::Line(x + 380, y + 345, x + 580, y + 345);
  gfx::Line(x + 380, y + 348, x + 580, y + 348);
}

void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  FillBar(x1, y1, x2, y2, static_cast<int16_t>(gfx::BkColour()));
}

// All eight strips are read before anything is cleared or drawn, so the target may overlap the
// source. Strips are h + 1 rows high and together reach 3 to 10 rows past y2: for y1 = 100 and y2
// = 340, h is 243 / 8 = 30, and eight strips of 31 rows cover 248 rows where the rectangle has
// 241.
void MoveScreenRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy) {
  const HiddenMouseCursor hidden;
  const int h = (y2 - y1 + 3) / 8;
  uint8_t* strips[8] = {};
  // Sized for two rows more than a strip holds; one size serves all eight, since they share width
  // and height.
  const std::size_t size = gfx::ImageSize(x1, 0, x2, h + 2);
  for (int i = 0; i < 8; ++i) {
    strips[i] = new (std::nothrow) uint8_t[size];
    if (!strips[i]) FatalError(ErrorLine(kNoScrollMemory, "Scrolling The Voucher Lines", "Not Enough Memory"));
    const int top = y1 + i * (h + 1);
    gfx::GetImage(x1, top, x2, top + h, strips[i]);
  }
  FillBar(x1, y1, x2, y2, static_cast<int16_t>(gfx::BkColour()));
  for (int i = 0; i < 8; ++i) {
    gfx::PutImage(dx, dy + i * (h + 1), strips[i], gfx::PutMode::Copy);
    delete[] strips[i];
  }
}

// The text is zeroed first and at most 26 of its 27 bytes are filled, so it always ends in a zero.
// With a narration of 60 characters, from = 52 gives the last 8, and from = 78 gives an empty
// text.
void SliceNarration(const char* narration, int from, char (&text)[kEntryLineTextSize]) {
  std::memset(text, 0, sizeof text);
  const std::size_t length = strnlen(narration, kNarrationBufferSize);
  if (from < 0 || static_cast<std::size_t>(from) >= length) return;
  std::memcpy(text, narration + from, std::min<std::size_t>(kLineTextLength, length - from));
}

// Notes the log-out count and the caller's upLeavesField; LoggedOut compares with the first, and
// the destructor puts the second back. The line boxes get their places for row 0 here and are
// moved as the walk goes down.
VoucherScreen::VoucherScreen(int16_t narrationMax)
    : logOutsAtStart_(idleLogOutCount), upLeavesFieldWas_(upLeavesField) {
  InputBox::Place(&numberBox_, 130, 44, 11, 11, "Voucher No.", 1);
  InputBox::Place(&dateBox_, 380, 44, 11, 11, "As On Dated", 1);
  InputBox::Place(&sideBox_, 20, 100, 3, 3, "", 0);
  InputBox::Place(&accountBox_, 100, 100, 15, 40, "", 0);
  InputBox::Place(&amountBox_, 370, 100, 10, 11, "", 0);
  InputBox::Place(&balanceBox_, 370, 115, 10, 10, "", 0);
  InputBox::Place(&debitTotalBox_, 400, 420, 10, 14, "", 0);
  InputBox::Place(&creditTotalBox_, 530, 420, 10, 14, "", 0);
  InputBox::Place(&narrationBox_, 50, 380, 27, narrationMax, "", 0);
  CreateVoucherLine(list.firstLine);
}

// EditAmount leaves upLeavesField at 0 whatever it was before, so the value found at construction
// is restored here.
VoucherScreen::~VoucherScreen() { upLeavesField = upLeavesFieldWas_; }

bool VoucherScreen::LoggedOut() const { return LoggedOutSince(logOutsAtStart_); }

void VoucherScreen::ShowNumber(uint32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", number);
  numberBox_.Draw(text, -1, kTextInput, 1, 0, 0);
}

void VoucherScreen::ShowDate(const PackedDate& date) {
  char text[12];
  DateText(date, text);
  dateBox_.Draw(text, -1, kTextInput, 1, 0, 0);
}

void VoucherScreen::DrawFrame(uint32_t number, const PackedDate& date) {
  ShowNumber(number);
  ShowDate(date);
}

bool VoucherScreen::EditNumberAndDate(uint32_t& number, PackedDate& date) {
  // A number beyond the field is refused, never wrapped round: the number
  // shown is the number stored.
  for (;;) {
    // Built anew on each pass, so after a refusal the editor starts again from the last good
    // number. A number of 0 starts as an empty field.
    std::vector<char> digits(static_cast<std::size_t>(numberBox_.maxLength) + 32, '\0');
    if (number != 0) std::snprintf(digits.data(), digits.size(), "%u", number);
    numberBox_.Edit(kNumberInput, digits.data(), {.noEmpty = 1, .escOk = 0});
    if (LoggedOut()) return false;
    const std::optional<uint32_t> typed = ParseVoucherNumber(digits.data());
    if (typed) {
      number = *typed;
      break;
    }
    ShowNotice("Voucher No. Too Large");
    ShowNumber(number);
  }
  ShowNumber(number);
  char text[12];
  DateText(date, text);
  const int16_t result = dateBox_.Edit(kDateInput, text, {.noEmpty = 1});
  if (LoggedOut()) return false;
  int day = 0, month = 0, year = 0;
  // The date changes only if all three parts were read; otherwise the old one stays and is drawn
  // again.
  if (result != kEditEscaped && std::sscanf(text, "%d-%d-%d", &day, &month, &year) == 3) {
    // Two-digit years below 80 fall in the 2000s, the rest in the 1900s: 45 becomes 2045 and 85
    // becomes 1985.
    if (year < 100) year += year < 80 ? 2000 : 1900;
    date = PackedDate{static_cast<uint16_t>(year), static_cast<uint8_t>(day), static_cast<uint8_t>(month)};
  }
  ShowDate(date);
  return true;
}

// The line changes only after a pick; on a quit or an idle log-out it keeps its side.
// askQuitOnPickerEsc is set just for the picker and cleared before the answer is looked at, so no
// return leaves it on.
bool VoucherScreen::PickSide(EntryLine& line) {
  const int side = line.IsCredit() ? 1 : 0;
  sideBox_.Move(20, static_cast<int16_t>(100 + row));
  sideBox_.Draw(kSideLabels[side], -1, kTextInput, 1, 0, 0);
  askQuitOnPickerEsc = 1;
  const int16_t picked = PickOne({80, static_cast<int16_t>(80 + row), 140, static_cast<int16_t>(180 + row)},
                                 {kSideLabels[0], kSideLabels[1]},
                                 {.title = "Type", .saveScreen = 1, .preselected = static_cast<int16_t>(side)});
  askQuitOnPickerEsc = 0;
  if (picked < 0 || LoggedOut()) return false;
  line.SetCredit(picked == 1);
  sideBox_.Draw(kSideLabels[picked], -1, kTextInput, 1, 0, 0);
  return true;
}

bool VoucherScreen::PickAccount(EntryLine& line, int16_t pickerBottom, bool showName) {
  int account = LineAccount(line);
  // An account index outside the table falls back to the first account, which keeps the name
  // lookup and the preselection within range.
  if (account < 0 || account >= accountTable.count) account = 0;
  accountBox_.Move(100, static_cast<int16_t>(100 + row));
  accountBox_.Draw(showName ? accountTable.names[account].c_str() : "", -1, kTextInput, 1, 0, 0);
  std::vector<const char*> items;
  for (int i = 0; i < accountTable.count; ++i) items.push_back(accountTable.names[i].c_str());
  askQuitOnPickerEsc = 1;
  const int16_t picked =
      PickOne({220, 100, 420, pickerBottom}, items,
              {.title = "Select Account", .saveScreen = 1, .preselected = static_cast<int16_t>(account), .sorted = 1});
  askQuitOnPickerEsc = 0;
  if (picked < 0 || LoggedOut()) return false;
  // The picked value is used directly as an index into accountTable, as items were added in table
  // order; the list being shown sorted must not change that.
  SetLineAccount(line, picked);
  accountBox_.Draw(accountTable.names[picked].c_str(), -1, kTextInput, 1, 0, 0);
  return true;
}

// Credit boxes stand 100 pixels to the right and 35 lower than debit ones: at row 50 a debit
// amount is drawn at (370, 150), a credit at (470, 185). The balance box is 15 below its amount.
void VoucherScreen::PlaceAmount(const EntryLine& line, double amount) {
  if (line.IsCredit()) {
    amountBox_.Move(470, static_cast<int16_t>(135 + row));
    balanceBox_.Move(470, static_cast<int16_t>(150 + row));
  } else {
    amountBox_.Move(370, static_cast<int16_t>(100 + row));
    balanceBox_.Move(370, static_cast<int16_t>(115 + row));
  }
  amountBox_.Draw(amount != 0 ? BoxAmountText(AmountToCents(amount), ShownWidth(amountBox_)).c_str() : "", -1,
                  kTextInput, 1, 0, 0);
}

// Repeats until the amount fits or the user leaves. An idle log-out also answers kEditEscaped, so
// a caller that must tell the two apart asks LoggedOut. Escape is answered before the size is
// refused, so leaving brings no message.
int16_t VoucherScreen::EditAmount(double& amount, uint8_t escOk) {
  for (;;) {
    upLeavesField = 1;
    const int16_t result = amountBox_.EditDouble(kNumberInput, amount, {.noEmpty = 1, .escOk = escOk});
    upLeavesField = 0;
    if (LoggedOut()) return kEditEscaped;
    const bool fits = LineAmountFits(amount);
    if (fits) {
      // The editor leaves the first characters that fit in the box: an
      // amount wider than that is shown again, as '#' or with its decimals cut.
      const std::string shown = BoxAmountText(AmountToCents(amount), ShownWidth(amountBox_));
      if (shown != CentsText(AmountToCents(amount))) amountBox_.Draw(shown.c_str(), -1, kTextInput, 1, 0, 0);
    }
    if (result == kEditEscaped) return kEditEscaped;
    if (fits) return result;
    ShowNotice("Amount Too Large");
    // The refused value is dropped, so the next pass starts from zero.
    amount = 0;
  }
}

void VoucherScreen::ShowBalance(double balance) {
  balanceBox_.Draw(BoxAmountText(AmountToCents(balance), ShownWidth(balanceBox_)).c_str(), -1, kAmountDisplay, 1, 0, 0);
}

// The sum is tested before it is stored, so a refused line leaves both total and box as they were.
// A total of exactly kMaxTotalCents is still accepted.
bool VoucherScreen::CountLine(const EntryLine& line) {
  const int64_t cents = AmountToCents(line.amount);
  int64_t& total = line.IsCredit() ? creditCents : debitCents;
  if (total + cents > kMaxTotalCents) {
    ShowNotice("Total Too Large");
    return false;
  }
  total += cents;
  InputBox& box = line.IsCredit() ? creditTotalBox_ : debitTotalBox_;
  box.Draw(BoxAmountText(total, ShownWidth(box)).c_str(), -1, kAmountDisplay, 1, 0, 0);
  return true;
}

// With debits of 500.00 and credits of 300.00 the difference is 20000 cents; a further credit line
// of 200.00 brings it to 0.
int64_t VoucherScreen::DifferenceWith(const EntryLine& line) const {
  const int64_t cents = AmountToCents(line.amount);
  return Difference() + (line.IsCredit() ? -cents : cents);
}

// Blanks only the boxes; the sums stay until RestartWalk sets them to zero.
void VoucherScreen::ClearTotals() {
  debitTotalBox_.Draw("", -1, kAmountDisplay, 1, 0, 0);
  creditTotalBox_.Draw("", -1, kAmountDisplay, 1, 0, 0);
}

void VoucherScreen::RestartWalk() {
  debitCents = creditCents = 0;
  row = 0;
  lineCount = 1;
}

// More debits than credits call for a credit line, and the reverse: 20000 gives a credit of
// 200.00, -20000 a debit of 200.00. A difference of 0 gives a credit line without an amount. The
// date is saved first because CreateVoucherLine sets the line up anew.
void VoucherScreen::Propose(EntryLine& line, int64_t difference, int account) {
  const PackedDate date = line.date;
  CreateVoucherLine(line);
  line.date = date;
  line.SetCredit(difference >= 0);
  SetLineAccount(line, account);
  line.amount = CentsToAmount(difference >= 0 ? difference : -difference);
}

void VoucherScreen::EditNarration() {
  gfx::SetColour(gfx::kMagenta);
  gfx::OutTextXY(50, 370, "Narration");
  // Each line carries 26 characters, up to six lines: three lines give 78 - 2 = 76, and six or
  // more give 154. lineCount must be at least 1, or the cut below would index before the buffer.
  const int room = std::min(kLineTextLength * lineCount, 156) - 2;
  narrationBox_.SetMaxLength(static_cast<int16_t>(room));
  // The editor keeps to the box's length; a longer text from before is cut to it.
  if (static_cast<int>(strnlen(narration, kNarrationBufferSize)) >= room) narration[room - 1] = '\0';
  narrationBox_.Edit(kTextInput, narration, {.escOk = 0, .multiLine = 1});
  // Everything after the text is zeroed, so no remains of a longer narration stay behind, and the
  // last byte is always zero.
  const std::size_t length = strnlen(narration, kNarrationBufferSize - 1);
  std::memset(narration + length, 0, kNarrationBufferSize - length);
}

// Works on copies, so the list keeps its own texts, numbers and dates. Lines after lastSliced are
// sent with the text they already had: with lastSliced = 2 the first three get slices.
std::vector<LineBlock> VoucherScreen::LinesToSend(uint32_t number, const PackedDate& date, int lastSliced) {
  std::vector<LineBlock> blocks;
  int k = 0;
  for (const EntryLine* line = list.head; line; line = line->next, ++k) {
    EntryLine fresh = *line;
    fresh.next = nullptr;
    if (lastSliced < 0 || k <= lastSliced) {
      // From the seventh line on the slice starts at 156, beyond the room EditNarration gives, so
      // those lines get an empty text.
      SliceNarration(narration, kLineTextLength * std::min(k, 6), fresh.text);
    }
    fresh.voucherNumber = number;
    fresh.date = date;
    blocks.push_back(LineToBlock(fresh));
    // Lines of an earlier, longer walk behind the cursor are not sent.
    if (line == list.editCursor) break;
  }
  return blocks;
}

// Rows 0, 50, 100, 150 and 200 hold lines; the fifth step reaches 250 and answers true. The row is
// not set back here.
bool VoucherScreen::StepRow() {
  row = static_cast<int16_t>(row + 50);
  return row >= 250;
}

}  // namespace acctmain
