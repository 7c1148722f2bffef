#pragma once
// The screen of the voucher list and of a query's result: the header with
// its rules, the rows of a voucher, the "From" figures and the order texts.
#include <cstdint>

#include "entries/entry_line.h"
#include "query/query_state.h"
#include "query/text_box.h"

namespace query {

constexpr int16_t kListX0 = 85;
constexpr int16_t kListY0 = 70;
constexpr int16_t kRowPitch = 20;
// A page holds 18 rows: it is full when the row offset reaches 360.
constexpr int16_t kPageFullOffset = 18 * kRowPitch;

void ClearGraphicsScreen();
void DrawListHeader(int16_t x0, int16_t y0);
void DrawSortOrder();
// "Display Order:" with the kind's label; the voucher list (queryScreen 0)
// adds "Display By:".
void DrawDisplayOrder(uint8_t queryScreen, uint8_t kind);
// "From %u-%u Of %u" in blue at (450, 15).
void DrawPageFigures(uint32_t first, uint32_t last, uint32_t total);

// The four plain boxes of a row: voucher number, date, account name, amount.
class RowBoxes {
 public:
  // dateX: 85 in the voucher list, 93 on a result screen.
  explicit RowBoxes(int16_t dateX);
  // The voucher number and date of the voucher's first line.
  void DrawHead(int16_t rowOffset, const entries::EntryLine& first, int16_t numberColour, int16_t dateColour);
  // One line's amount, under the debit or credit column, and its account's name.
  void DrawLine(int16_t rowOffset, const entries::EntryLine& line, const char* name, int16_t amountColour,
                int16_t nameColour);

 private:
  TextBox number_, date_, name_, amount_;
  int16_t dateX_;
};

// The amount as the rows and listings show it: 16 significant digits, cut
// after two decimals; '#' across the column when it is too wide.
std::string RowAmountText(double amount, int width);

}  // namespace query
