#pragma once
// What the voucher entry and modification screens share: their layout, the
// walk over the lines (side, account, amount), the totals and the
// narration.
#include <cstdint>
#include <vector>

#include "acctmain/books/voucher_line_list.h"
#include "common/packed_date.h"
#include "widgets/input_box.h"

namespace acctmain {

// The heading bar and the rules over and under the totals.
void DrawVoucherHeading(int16_t x, int16_t y);
// Copies the rectangle so that its top-left corner lands on (dx, dy), in
// eight strips; the rectangle is cleared first.
void MoveScreenRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy);
// Fills a part of the voucher screen with the background colour.
void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

constexpr int kNarrationBufferSize = 300;
constexpr int kLineTextLength = entries::kEntryLineTextSize - 1;  // 26
// The lines one voucher may have: what the screen's list is built for.
constexpr int kVoucherLineCapacity = 200;

class VoucherScreen {
 public:
  explicit VoucherScreen(int16_t narrationMax);
  ~VoucherScreen();

  // The boxes, with "Voucher No." and "As On Dated" filled.
  void DrawFrame(uint32_t number, const common::PackedDate& date);
  void ShowNumber(uint32_t number);
  void ShowDate(const common::PackedDate& date);
  // Up at an amount: the number, then the date (Esc keeps the old date).
  // False when the idle log-out came.
  bool EditNumberAndDate(uint32_t& number, common::PackedDate& date);

  // The side and account of the line at this row; false when the user quit.
  bool PickSide(entries::EntryLine& line);
  bool PickAccount(entries::EntryLine& line, int16_t pickerBottom, bool showName);
  // The amount and balance boxes of the line's side, the amount shown.
  void PlaceAmount(const entries::EntryLine& line, double amount);
  // The editor's answer (kEditAccepted, kEditEscaped, kEditUp); a typed amount the voucher cannot hold
  // is refused with a message.
  int16_t EditAmount(double& amount, uint8_t escOk);
  void ShowBalance(double balance);

  // The line counted into the totals, which are shown; false (nothing
  // counted, after a message) when the totals would not fit their boxes.
  bool CountLine(const entries::EntryLine& line);
  void ClearTotals();
  bool Balanced() const { return debitCents == creditCents; }
  // Debits less credits, now and with one more line.
  int64_t Difference() const { return debitCents - creditCents; }
  int64_t DifferenceWith(const entries::EntryLine& line) const;
  // The walk starts again: totals, row and line count.
  void RestartWalk();

  // The balancing line after `line` (account as given).
  static void Propose(entries::EntryLine& line, int64_t difference, int account);

  // "Narration" and the multi-line edit, its length set by the line count.
  void EditNarration();
  // The lines from the first to the one at editCursor, with the voucher's
  // number and date; the narration's slices as texts (`lastSliced` the last
  // line that gets one; -1 every line).
  std::vector<common::LineBlock> LinesToSend(uint32_t number, const common::PackedDate& date, int lastSliced);

  // Row steps down; true when the row offset reached 250.
  bool StepRow();
  bool LoggedOut() const;

  entries::EntryLineList list;
  int lineCount = 1;
  int previousCount = 1;
  uint8_t defaults = 0;
  int16_t row = 0;
  char narration[kNarrationBufferSize] = {};

 private:
  widgets::InputBox numberBox_, dateBox_, sideBox_, accountBox_, amountBox_, balanceBox_, debitTotalBox_,
      creditTotalBox_, narrationBox_;
  int64_t debitCents = 0;
  int64_t creditCents = 0;
  int32_t logOutsAtStart_;
  uint8_t upLeavesFieldWas_;
};

// The slice of the narration a line carries: 26 characters from `from`.
void SliceNarration(const char* narration, int from, char (&text)[entries::kEntryLineTextSize]);

}  // namespace acctmain
