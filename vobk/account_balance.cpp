#include "vobk/account_balance.h"

#include <algorithm>
#include <array>

#include "common/working_dates.h"
#include "vobk/voucher_scan.h"

using namespace common;
using namespace entries;

namespace vobk {

std::vector<MonthTotals> CollectMonthTotals(EntriesFileCursor& cursor, uint8_t periodType, int first, int count,
                                            uint32_t* highestVoucherNumber, std::size_t bufferBytes) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(count > 0 ? count : 0));
  VoucherFilter filter;
  filter.type = periodType;
  const uint32_t endKey = DateKey(periodEnd);
  const bool toPeriodEnd = periodType == kPeriodAll;
  const unsigned n = static_cast<unsigned>(totals.size());
  const auto visit = [&](const VoucherSpan& voucher) {
    if (!voucher.complete) return false;
    for (int i = 0; i < voucher.count; ++i) {
      const RecordView line = voucher[i];
      if (toPeriodEnd && line.Key() > endKey) break;
      const unsigned index = static_cast<unsigned>(line.Account() - first);
      if (index >= n) continue;
      AddToMonthTotals(totals[index], line.Month(), line.IsCredit(), line.Amount());
    }
    return true;
  };
  if (!highestVoucherNumber) {
    if (!ScanVouchers(cursor, PreparedFilter(filter), visit, bufferBytes)) StopAtDamage(cursor);
    return totals;
  }
  // The highest voucher number of the records of every run read from a live
  // record, as FindHighestVoucherNumber takes it, in the same pass.
  uint32_t highest = 0;
  bool inRun = false;
  const auto each = [&](RecordView r) {
    const uint16_t flags = r.Flags();
    if (!inRun && (flags & kEntryDeleted)) return;
    highest = std::max(highest, r.VoucherNumber());
    inRun = (flags & kEntryMoreRecords) != 0;
  };
  if (!ScanVouchers(cursor, each, PreparedFilter(filter), visit, bufferBytes)) StopAtDamage(cursor);
  *highestVoucherNumber = highest;
  return totals;
}

double BalanceFromMonthTotals(const MonthTotals& totals, double broughtForward) {
  double balance = broughtForward;
  for (std::size_t m = 0; m < 12; ++m) balance = (balance + totals.debit[m]) - totals.credit[m];
  return balance;
}

std::vector<MonthTotals> CollectAccountMonthTotals(uint8_t periodType, int accountCount) {
  return CollectMonthTotals(entriesFile, periodType, 0, accountCount, nullptr, kScanBufferBytes);
}

double ComputeAccountBalance(int16_t account, uint8_t periodType, double broughtForward) {
  return BalanceFromMonthTotals(CollectMonthTotals(entriesFile, periodType, account, 1, nullptr, kScanBufferBytes)[0],
                                broughtForward);
}

std::vector<double> ComputeAccountBalances(uint8_t periodType, const std::vector<double>& broughtForward,
                                           uint32_t* highestVoucherNumber) {
  const int n = static_cast<int>(broughtForward.size());
  std::vector<MonthTotals> totals =
      CollectMonthTotals(entriesFile, periodType, 0, n, highestVoucherNumber, kScanBufferBytes);
  std::vector<double> balances(broughtForward.size());
  for (int i = 0; i < n; ++i)
    balances[static_cast<std::size_t>(i)] =
        BalanceFromMonthTotals(totals[static_cast<std::size_t>(i)], broughtForward[static_cast<std::size_t>(i)]);
  return balances;
}

}  // namespace vobk
