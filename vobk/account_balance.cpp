#include "vobk/account_balance.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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
  const PreparedFilter passes(filter);
  const uint32_t endKey = DateKey(periodEnd);
  const bool toPeriodEnd = periodType == kPeriodAll;
  const unsigned n = static_cast<unsigned>(totals.size());
  uint32_t highest = 0;
  // Voucher by voucher as the file lays them out. A record counts from the
  // first live record that passes the filter on (where the readers start
  // the voucher), up to a line dated after periodEnd for type 0; the
  // records before it add nothing. Worked out without a branch per record:
  // a record that does not count adds +0.0, which leaves every total as it
  // is (a total is never -0.0).
  const auto voucher = [&](const VoucherSpan& v) {
    bool in = false;  // a run read from a live record, as FindHighestVoucherNumber takes it
    for (int i = 0; i < v.count; ++i) {
      const RecordView r = v[i];
      const uint16_t flags = r.Flags();
      in |= !(flags & kEntryDeleted);
      if (in) highest = std::max(highest, r.VoucherNumber());
    }
    if (!v.complete) return true;  // never posted: counts in no total
    bool counting = false, stopped = false;
    for (int i = 0; i < v.count; ++i) {
      const RecordView line = v[i];
      const uint16_t flags = line.Flags();
      counting |= !(flags & kEntryDeleted) & passes(line);
      stopped |= toPeriodEnd & counting & (line.Key() > endKey);
      const unsigned index = static_cast<unsigned>((flags >> kEntryAccountShift & kEntryAccountMask) - first);
      if (index >= n) continue;
      // The amount's bits, or those of +0.0, by a mask rather than a jump.
      uint64_t bits;
      const double amount = line.Amount();
      std::memcpy(&bits, &amount, sizeof bits);
      bits &= 0 - static_cast<uint64_t>(counting & !stopped);
      double added;
      std::memcpy(&added, &bits, sizeof added);
      AddToMonthTotals(totals[index], line.Month(), flags & kEntryCredit, added);
    }
    return true;
  };
  if (!ScanLayout(cursor, voucher, bufferBytes)) StopAtDamage(cursor);
  if (highestVoucherNumber) *highestVoucherNumber = highest;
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
