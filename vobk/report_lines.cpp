/*
 * Builds the fixed-width text of the reports: names and amounts are padded or cut into cells, and
 * cells are joined into lines. Amounts pass through RoundedAmountText or AmountText first, and
 * FitAmountColumn decides how they fit a column. DebitCreditRows gathers rows and their running
 * totals, while the remaining functions add percentages, scale labels and explanation lines.
 */
#include "vobk/report_lines.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/amount_text.h"

using namespace common;

namespace vobk {

namespace {

// "%-*.*s": left-aligned, cut to the width.
std::string NameCell(const std::string& text, int width) {
  std::string cell = text.substr(0, static_cast<std::size_t>(width));
  cell.resize(static_cast<std::size_t>(width), ' ');
  return cell;
}

// "%*.*s" for an amount: right-aligned; too wide fills the column with '#'.
std::string AmountCell(const std::string& text, int width) {
  std::string cell = FitAmountColumn(text, width);
  return std::string(static_cast<std::size_t>(width) - cell.size(), ' ') + cell;
}

// Amounts rounded to 6 decimals first, so that a sum of cents rounds as its cents.
double ForText(double value) {
  const double rounded = RoundedAmount(value);
  // Negative zero also equals 0, so this drops its sign.
  return rounded == 0 ? 0.0 : rounded;
}

}  // namespace

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[512];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return {};
  // vsnprintf returns the length the full text would need, which can exceed the buffer; the result
  // is cut to 511 characters.
  return std::string(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1));
}

std::string RoundedAmountText(double value, int width) {
  const double v = ForText(value);
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(width), '#');
  std::string text = FormatText("%*.*lf", width, 2, v);
  // A small negative such as -0.004 prints as "-0.00". Text holding nothing but blanks, '-', '0'
  // and '.' is printed again as plain zero.
  if (text.find_first_not_of(" -0.") == std::string::npos) text = FormatText("%*.*lf", width, 2, 0.0);
  return text;
}

std::string TotalText(double value) {
  const std::string text = RoundedAmountText(value, 10);
  // A leading '#' means the value was not finite, and the 10 marks are widened to the full 12.
  return text[0] == '#' ? std::string(12, '#') : FitAmountColumn(text, 12);
}

bool SameCents(double a, double b) { return std::fabs(a - b) < 0.005; }

std::string ReportLineText(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                           const ReportLayout& layout) {
  const int* w = layout.widths;
  std::string line;
  std::size_t firstMark = 0, secondMark = 0;
  if (layout.fourColumns) {
    line =
        NameCell(c1, w[0]) + " " + AmountCell(c2, w[1]) + "  " + NameCell(c3, w[2]) + " " + AmountCell(c4, w[3]) + " ";
    // Both marks are the index of the blank right after an amount column. With widths 23, 11, 23
    // and 11 they are 35 and 72, so a change to the spacing above must be matched here.
    firstMark = static_cast<std::size_t>(w[0] + w[1] + 1);
    secondMark = static_cast<std::size_t>(w[0] + w[1] + w[2] + w[3] + 4);
  } else {
    line = NameCell(c1, w[0]) + " " + AmountCell(c2, w[1]) + " " + AmountCell(c3, w[2]) + " ";
    firstMark = static_cast<std::size_t>(w[0] + w[1] + 1);
    secondMark = static_cast<std::size_t>(w[0] + w[1] + w[2] + 2);
  }
  const bool marks = layout.percentOption && (layout.kind == kGroupSummaryKind || layout.kind == kBalanceSheetKind);
  if (marks) {
    // The blank after an amount column that ends in a character becomes '%'.
    for (std::size_t mark : {firstMark, secondMark})
      if (line[mark - 1] != ' ') line[mark] = '%';
  }
  return line;
}

// Each column read must hold at least n entries; c4 is touched only in the four-column layout.
std::vector<std::string> ReportLineTexts(const ReportColumn& c1, const ReportColumn& c2, const ReportColumn& c3,
                                         const ReportColumn& c4, int n, const ReportLayout& layout) {
  static const std::string kNone;
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    const std::size_t r = static_cast<std::size_t>(i);
    lines.push_back(ReportLineText(c1[r], c2[r], c3[r], layout.fourColumns ? c4[r] : kNone, layout));
  }
  return lines;
}

void DebitCreditRows::AddBoth(const std::string& name, double debit, double credit, int width) {
  names.push_back(name);
  debits.push_back(AmountText(debit, width));
  credits.push_back(AmountText(credit, width));
  // Totals add the amounts themselves, not the formatted text.
  debitTotal += debit;
  creditTotal += credit;
}

void DebitCreditRows::AddOneSide(const std::string& name, bool debit, double amount, const std::string& text) {
  names.push_back(name);
  // The other side gets a blank entry so that the three lists stay the same length.
  debits.push_back(debit ? text : " ");
  credits.push_back(debit ? " " : text);
  (debit ? debitTotal : creditTotal) += amount;
}

// Six characters of the width are set aside for the percentage. With text "50.00", width 16 and
// total 200, the amount is right-aligned in 10 characters and " 25.0" follows. The share is worked
// out from the printed text, and a zero total gives 0.0.
void AppendPercent(std::string& text, int width, double total, bool leaveBlanks) {
  const int b = width - 6;
  if (leaveBlanks && (text.empty() || text[0] == ' ')) return;
  const double v = std::atof(text.c_str());
  const double p = total == 0 ? 0.0 : v / total * 100;
  const std::string old = AmountCell(text, b);
  // Formatted the usual way, 100 would be cut to "100." by the four-character limit.
  if (p == 100) text = old + " 100";
  else text = old + " " + FormatText("%4.1f", p).substr(0, 4);
}

// A sent scale of 0 is taken as 1, whose label is blank.
uint32_t ReportScale(uint32_t sent) { return sent == 0 ? 1 : sent; }

std::string FormatScaleLabel(uint32_t scale) {
  switch (scale) {
    case 1: return "     ";
    case 10: return "Scaled To Ten";
    case 100: return "Scaled To Hundreds";
    case 1000: return "Scaled To Thousands";
    case 10000: return "Scaled To Ten Thousands";
    case 100000: return "Scaled To Lakhs";
    case 1000000: return "Scaled To Millions";
    case 10000000: return "Scaled To Ten Millions";
    default: return FormatText("Scaled To %u", scale);
  }
}

// Take a 12-character label without a point and the value 1234.56, 21 characters together. A
// column of 20 shows 1234.5, losing one decimal. A column of 17 would cut into the whole part, so
// '#' fills the space after the label.
std::string ExplanationLine(const char* label, double value, int columnWidth) {
  const std::string head = label;
  const std::string line = head + RoundedAmountText(value, 9);
  const std::size_t width = static_cast<std::size_t>(columnWidth);
  if (line.size() <= width) return line;
  // The label alone fills the column, so no amount is shown.
  if (head.size() >= width) return head.substr(0, width);
  // The name column cuts the line; that may cost decimals, never a digit
  // of the whole part.
  const std::size_t point = line.find('.');
  const std::size_t wholeEnd = point == std::string::npos ? line.size() : point;
  if (wholeEnd <= width && line.find('#') == std::string::npos) return line.substr(0, width);
  return head + std::string(width - head.size(), '#');
}

}  // namespace vobk
