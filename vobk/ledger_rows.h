#pragma once
// The rows, titles and graph of an account's ledger by months and of its
// vouchers in one month (62-byte rows, 80-byte titles).
#include <cstdint>
#include <string>
#include <vector>

#include "common/report_replies.h"

namespace vobk {

constexpr int kMaxLedgerMonths = 96;
constexpr int kMaxMonthVouchers = 1200;
constexpr std::size_t kLedgerRowSize = 62;
constexpr int kGraphLeft = 8;
constexpr int kGraphWidth = 532;
constexpr int kGraphBaseY = 420;
constexpr int kGraphHalfHeight = 40;
constexpr int kMinGraphSlot = 24;

// Months of date b counted from the month of date a, 1 for the same month;
// the years count only when b's year is greater.
int CountMonthsFrom(int aYear, int aMonth, int bYear, int bMonth);

struct CalendarMonth {
  int month;  // 1-12
  int year;
};
// The month of a ledger row, counted from the first month of the period.
CalendarMonth MonthOfLedgerRow(int row, int firstMonth, int firstYear);
// The month a row of the monthly summary and its graph bar are named after.
int SummaryRowMonth(int row, int firstMonth);

struct MonthlyGraph {
  bool shown = false;                   // the graph flag: 532 / n is at least 24
  double scale = 0;                     // amount per pixel, as the scale line shows it
  std::vector<common::LedgerBar> bars;  // the month names as labels
};
// The graph of the monthly nets (debit - credit) of rows starting at the
// period's first month.
MonthlyGraph ComputeMonthlyGraph(const std::vector<double>& debits, const std::vector<double>& credits, int firstMonth);

std::string MonthlySummaryTitle(const std::string& accountName);
std::string MonthlySummaryRow(int month, double debit, double credit, double closing);
std::string ScaleLine(double scale);
std::string MonthVoucherRow(int day, int month, int year, const std::string& accountName, bool credit, double amount);
std::string MonthVouchersTitle(const std::string& accountName, int month);

}  // namespace vobk
