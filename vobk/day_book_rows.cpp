/*
 * Formats the text lines of the day book, each from plain values and without shared state. Names
 * are cut to their column width, so a long one cannot push the amounts out of place.
 */
#include "vobk/day_book_rows.h"

#include <cstdio>

#include "common/amount_text.h"
#include "vobk/month_names.h"

using namespace common;

namespace vobk {

std::string DayBookRow(uint32_t voucherNumber, const std::string& accountName, bool credit, double amount) {
  char number[16];
  std::snprintf(number, sizeof number, "%u", voucherNumber);
  std::string amountText = FitAmountColumn(AmountText(amount), 12);
  char text[kReportLineSize];
  // The side that does not apply gets an empty string, which still prints as 12 blanks. A credit
  // of 50 therefore stays under the Credit heading, with the Debit column blank.
  std::snprintf(text, sizeof text, "%-12.12s %-30.30s %12.12s %12.12s", number, accountName.c_str(),
                credit ? "" : amountText.c_str(), credit ? amountText.c_str() : "");
  return text;
}

std::string DayBookHeading() { return "VoucherNo.   Particulars                             Debit       Credit      "; }

std::string DayBookTitle(const std::string& companyName) {
  char text[kReportLineSize];
  std::snprintf(text, sizeof text, "  Day Book               %-*.*s", 34, 34, companyName.c_str());
  return text;
}

std::string DayBookDateLine(int day, int month, int year) {
  char text[kReportLineSize];
  std::snprintf(text, sizeof text, "                                                           For %d-%s-%d", day,
                ShortMonthName(month).c_str(), year);
  return text;
}

}  // namespace vobk
