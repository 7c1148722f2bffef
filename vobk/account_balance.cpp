/*
 * Computes balances in two steps: one pass over the entries file sorts line amounts into month
 * totals, then the months are added to a brought-forward figure. The one-account and many-account
 * functions share both steps, which is why their results agree to the last bit.
 */
#include "vobk/account_balance.h"

#include <array>

#include "common/working_dates.h"
#include "vobk/voucher_scan.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

// Debit and credit totals per calendar month, added in file order, of the
// accounts first .. first + count - 1.
std::vector<MonthTotals> CollectMonthTotals(uint8_t periodType, int first, int count) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(count));
  VoucherFilter filter;
  filter.type = periodType;
  ForEachVoucher(entriesFile, filter, [&](const ScannedVoucher& voucher) {
    // An incomplete voucher ends the whole scan, so neither its lines nor later vouchers count.
    if (!voucher.complete) return false;
    for (const EntryRecord& line : voucher.records) {
      // A line dated on periodEnd still counts; a later one drops the rest of its voucher, and the
      // scan goes on with the next.
      if (periodType == kPeriodAll && PackedDate::IsAfter(line.date, periodEnd)) break;
      const int index = line.Account() - first;
      if (index < 0 || index >= count) continue;
      // Only the month picks the slot, so March of two different years shares one total.
      AddToMonthTotals(totals[static_cast<std::size_t>(index)], line.date.month, line.IsCredit(), line.amount);
    }
    return true;
  });
  return totals;
}

}  // namespace

double BalanceFromMonthTotals(const MonthTotals& totals, double broughtForward) {
  double balance = broughtForward;
  // Keep this order of additions: regrouping doubles can change the last bits. With 100 brought
  // forward, a first month of 50 debit and 30 credit leaves 120.
  for (std::size_t m = 0; m < 12; ++m) balance = (balance + totals.debit[m]) - totals.credit[m];
  return balance;
}

std::vector<MonthTotals> CollectAccountMonthTotals(uint8_t periodType, int accountCount) {
  return CollectMonthTotals(periodType, 0, accountCount);
}

double ComputeAccountBalance(int16_t account, uint8_t periodType, double broughtForward) {
  return BalanceFromMonthTotals(CollectMonthTotals(periodType, account, 1)[0], broughtForward);
}

std::vector<double> ComputeAccountBalances(uint8_t periodType, const std::vector<double>& broughtForward) {
  const int n = static_cast<int>(broughtForward.size());
  std::vector<MonthTotals> totals = CollectMonthTotals(periodType, 0, n);
  std::vector<double> balances(broughtForward.size());
  for (int i = 0; i < n; ++i)
    balances[static_cast<std::size_t>(i)] =
        BalanceFromMonthTotals(totals[static_cast<std::size_t>(i)], broughtForward[static_cast<std::size_t>(i)]);
  return balances;
}

}  // namespace vobk
