/*
 * Does the month arithmetic of an account's ledger and turns its figures into fixed-width rows,
 * titles and graph bars. Rows are numbered from 0 at the period's first month, and the functions
 * here keep to that numbering, so a row, its bar and its month name agree. Nothing is stored
 * between calls.
 */
#include "vobk/ledger_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/amount_text.h"
#include "vobk/month_names.h"

using namespace common;

namespace vobk {

int CountMonthsFrom(int aYear, int aMonth, int bYear, int bMonth) {
  // Both end months count: April 2023 to March 2024 gives 12 + 3 - 4 + 1 = 12.
  if (bYear > aYear) return 12 * (bYear - aYear) + bMonth - aMonth + 1;
  return bMonth - aMonth + 1;
}

CalendarMonth MonthOfLedgerRow(int row, int firstMonth, int firstYear) {
  // k counts months from January of the first year. Row 10 of a period starting April 2023 gives k
  // = 13, hence February 2024.
  int k = row + firstMonth - 1;
  return CalendarMonth{k % 12 + 1, firstYear + k / 12};
}

int SummaryRowMonth(int row, int firstMonth) { return ((row % 12) + firstMonth - 1) % 12 + 1; }

// Bars are scaled so that the largest net, of either sign, is 40 pixels high. credits must be at
// least as long as debits, whose size sets the number of rows.
MonthlyGraph ComputeMonthlyGraph(const std::vector<double>& debits, const std::vector<double>& credits,
                                 int firstMonth) {
  MonthlyGraph graph;
  const int n = static_cast<int>(debits.size());
  std::vector<double> nets(debits.size());
  double maximum = 0;
  for (int i = 0; i < n; ++i) {
    // Sums of cents that cancel are zero, not a bar of rounding noise.
    nets[i] = RoundedAmount(debits[i] - credits[i]);
    maximum = std::fmax(maximum, std::fabs(nets[i]));
  }
  graph.scale = maximum / kGraphHalfHeight;
  const int slot = n > 0 ? kGraphWidth / n : 0;
  // 22 months get slots of 24 pixels and are drawn; 23 months get 23 and are not. The scale is
  // returned either way.
  graph.shown = slot >= kMinGraphSlot;
  if (!graph.shown) return graph;
  // With all nets zero, this avoids dividing zero by zero below.
  if (graph.scale == 0) graph.scale = 1;
  int x = kGraphLeft;
  for (int i = 0; i < n; ++i) {
    LedgerBar bar;
    bar.x = static_cast<int16_t>(x);
    // An amount that is no number (a damaged record) draws no bar.
    double height = std::trunc(nets[i] / graph.scale);
    if (!std::isfinite(height)) height = 0;
    // Screen y grows downwards, so a net credit hangs below the base line. Nets of 1000 and -250
    // give scale 25, heights 40 and -10, and topY 380 and 430.
    bar.topY = static_cast<int16_t>(kGraphBaseY - static_cast<int>(height));
    bar.centreX = static_cast<int16_t>(x + slot / 2);
    bar.baseY = kGraphBaseY;
    // A fixed text slot: a name of 4 characters fills it and has no NUL.
    bar.label = ShortMonthName(SummaryRowMonth(i, firstMonth)).substr(0, kLedgerBarLabelSize);
    graph.bars.push_back(bar);
    x += slot;
  }
  return graph;
}

std::string MonthlySummaryTitle(const std::string& accountName) {
  char text[81];
  std::snprintf(text, sizeof text, "Monthly Summary Of A/c %-*.*s", 30, 30, accountName.c_str());
  return text;
}

std::string MonthlySummaryRow(int month, double debit, double credit, double closing) {
  std::string debitText = FitAmountColumn(AmountText(std::fabs(debit)), 12);
  std::string creditText = FitAmountColumn(AmountText(std::fabs(credit)), 12);
  // The amount is printed without its sign, so Dr or Cr carries it; a balance that rounds to zero
  // reads Dr.
  double shownClosing = RoundedAmount(closing);
  std::string closingText = FitAmountColumn(AmountText(std::fabs(closing)), 12) + (shownClosing >= 0 ? " Dr" : " Cr");
  char text[kLedgerRowSize];
  std::snprintf(text, sizeof text, "%-14.14s %12.12s %12.12s %15.15s ", FullMonthName(month).c_str(), debitText.c_str(),
                creditText.c_str(), closingText.c_str());
  return text;
}

std::string ScaleLine(double scale) {
  char text[81];
  std::snprintf(text, sizeof text, "Vertical Scaling Used Per Pixel : %.2lf ", scale);
  return text;
}

std::string MonthVoucherRow(int day, int month, int year, const std::string& accountName, bool credit, double amount) {
  char date[40];
  std::snprintf(date, sizeof date, "%d-%d-%d", day, month, year);
  std::string amountText = FitAmountColumn(AmountText(amount), 11);
  char text[kLedgerRowSize];
  std::snprintf(text, sizeof text, "%-14.14s %20.20s %11.11s %11.11s ", date, accountName.c_str(),
                credit ? "" : amountText.c_str(), credit ? amountText.c_str() : "");
  return text;
}

std::string MonthVouchersTitle(const std::string& accountName, int month) {
  char text[81];
  std::snprintf(text, sizeof text, "Journal Vouchers Of A/c %.21s for month %s", accountName.c_str(),
                FullMonthName(month).c_str());
  return text;
}

}  // namespace vobk
