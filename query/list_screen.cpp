/*
 * Paints the parts of the voucher list and of a query's result page: header and column rules,
 * order texts, page figures and voucher rows. The free functions draw at mostly fixed places,
 * while RowBoxes moves one set of text boxes from row to row. The caller keeps the row offset and
 * decides when a page is full; it calls DrawHead for a voucher's first row and DrawLine for each
 * row. The sort direction shown comes from the shared queryState.
 */
#include "query/list_screen.h"

#include <cstdio>

#include "common/amount_text.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"

using namespace common;
using namespace entries;

namespace query {

namespace {

// These starts pair with the rules of DrawListHeader at x0 + 5, 105, 280 and 430. With x0 = 85 the
// rules stand at 90, 190, 365 and 515, so a column that moves needs its rule moved too.
constexpr int16_t kNumberX = 5, kNameX = 195, kDebitX = 380, kCreditX = 530;
constexpr int16_t kNumberWidth = 9, kDateWidth = 11, kNameWidth = 20, kAmountWidth = 14;
const char kSortOrderLabel[] = "Sort Order   :";

// Offsets start at 0 and grow by kRowPitch, so the eighteenth row has offset 340 and y 410, above
// the closing rules at 441 and 443.
int16_t RowY(int16_t rowOffset) { return static_cast<int16_t>(kListY0 + rowOffset); }

void DefaultText() { gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1); }

}  // namespace

void ClearGraphicsScreen() {
  const HiddenMouseCursor hidden;
  gfx::ClearDevice();
}

void DrawListHeader(int16_t x0, int16_t y0) {
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kBlue);
  FillBar(0, 25, 639, 45, gfx::kLightGrey);
  DefaultText();
  gfx::OutTextXY(4, 31, " VoucherNo.  Date          PARTICULARS                DEBIT         CREDIT");
  gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
  for (int dx : {5, 105, 280, 430}) gfx::Line(x0 + dx, 47, x0 + dx, y0 + 370);
  gfx::Line(1, y0 + 371, 639, y0 + 371);
  gfx::Line(1, y0 + 373, 639, y0 + 373);
}

void DrawSortOrder() {
  const HiddenMouseCursor hidden;
  DefaultText();
  const int background = gfx::kBlack;
  // The bars wipe the old texts before new ones are drawn. "Ascending " is measured with its blank
  // to make ten characters, as many as "Descending" has.
  FillBar(10, 455, static_cast<int16_t>(18 + gfx::TextWidth(kSortOrderLabel)), 465, background);
  FillBar(130, 455, static_cast<int16_t>(140 + gfx::TextWidth("Ascending ")), 465, background);
  gfx::SetColour(gfx::kBrown);
  gfx::OutTextXY(10, 455, kSortOrderLabel);
  gfx::SetColour(gfx::kDarkGrey);
  gfx::OutTextXY(130, 455, queryState.sortAscending ? "Ascending" : "Descending");
}

void DrawDisplayOrder(uint8_t queryScreen, uint8_t kind) {
  HideMouseCursor();
  DefaultText();
  gfx::SetColour(gfx::kBrown);
  gfx::OutTextXY(10, 445, "Display Order:");
  if (queryScreen == 0) gfx::OutTextXY(250, 445, "Display By:");
  gfx::SetColour(gfx::kDarkGrey);
  // A kind of 5 or more shows the file order label, so the raw value is not used as an index.
  gfx::OutTextXY(130, 445, displayOrderLabels[kind < 5 ? kind : static_cast<uint8_t>(kFileOrder)]);
  gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
  DrawSortOrder();
  const HiddenMouseCursor hidden;
  gfx::SetColour(gfx::kDarkGrey);
  gfx::Line(230, 443, 230, 480);
  gfx::Line(232, 443, 232, 480);
}

void DrawPageFigures(uint32_t first, uint32_t last, uint32_t total) {
  char text[64];
  std::snprintf(text, sizeof text, "From %u-%u Of %u", first, last, total);
  const HiddenMouseCursor hidden;
  DefaultText();
  gfx::SetColour(gfx::kBlue);
  gfx::OutTextXY(450, 15, text);
}

std::string RowAmountText(double amount, int width) { return FitAmountColumn(AmountText(amount), width); }

RowBoxes::RowBoxes(int16_t dateX) : dateX_(dateX) {
  TextBox::Place(&number_, kNumberX, kListY0, kNumberWidth, kNumberWidth, "", 0, 8);
  TextBox::Place(&date_, dateX, kListY0, kDateWidth, kDateWidth, "", 0, 8);
  TextBox::Place(&name_, kNameX, kListY0, kNameWidth, kNameWidth, "", 0, 8);
  TextBox::Place(&amount_, kDebitX, kListY0, kAmountWidth, kAmountWidth, "", 0, 8);
}

void RowBoxes::DrawHead(int16_t rowOffset, const EntryLine& first, int16_t numberColour, int16_t dateColour) {
  char text[32];
  number_.Move(kNumberX, RowY(rowOffset), "No Change");
  std::snprintf(text, sizeof text, "%u", first.voucherNumber);
  // Like an amount, a number too wide for its column shows '#' rather than
  // other digits.
  number_.Draw(FitAmountColumn(text, kNumberWidth - 1).c_str(), 0, kPlainStyle, 0, numberColour);
  date_.Move(dateX_, RowY(rowOffset), "No Change");
  std::snprintf(text, sizeof text, "%d-%d-%d", first.date.day, first.date.month, first.date.year);
  date_.Draw(text, 0, kPlainStyle, 0, dateColour);
}

void RowBoxes::DrawLine(int16_t rowOffset, const EntryLine& line, const char* name, int16_t amountColour,
                        int16_t nameColour) {
  // One box serves both amount columns, and only its place tells debit from credit, so it is moved
  // before it is drawn.
  amount_.Move(line.IsCredit() ? kCreditX : kDebitX, RowY(rowOffset), "No Change");
  amount_.Draw(RowAmountText(line.amount, kAmountWidth - 1).c_str(), 0, kPlainStyle, 0, amountColour);
  name_.Move(kNameX, RowY(rowOffset), "No Change");
  name_.Draw(name, 0, kPlainStyle, 0, nameColour);
}

}  // namespace query
