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

namespace {

// The amount's bits, or those of +0.0, by a mask rather than a jump.
double AmountIf(double amount, bool counts) {
  uint64_t bits;
  std::memcpy(&bits, &amount, sizeof bits);
  bits &= 0 - static_cast<uint64_t>(counts);
  std::memcpy(&amount, &bits, sizeof amount);
  return amount;
}

// Voucher by voucher as the file lays them out. A record counts from the
// first live record that passes the filter on (where the readers start the
// voucher), up to a line dated after periodEnd for type 0; the records
// before it, and a voucher cut off by the end of the file, add nothing,
// worked out without a jump per record: a record that does not count adds
// +0.0, which leaves every total as it is (a total is never -0.0). A line on
// an account outside the totals or with a month outside 1-12 (a damaged
// record) adds to no total. With `highest`, the highest voucher
// number of the records of every run read from a live record, as
// FindHighestVoucherNumber takes it (the unfinished last voucher too).
template <class Passes, bool kToPeriodEnd, bool kHighest>
bool AddVouchers(EntriesFileCursor& cursor, Passes passes, int first, std::vector<MonthTotals>& totals,
                 uint32_t& highest, std::size_t bufferBytes) {
  const uint32_t endKey = DateKey(periodEnd);
  const unsigned n = static_cast<unsigned>(totals.size());
  MonthTotals* const table = totals.data();
  return ScanLayout(
      cursor,
      [&](const VoucherSpan& v) {
        bool run = false, counting = false, stopped = false;
        for (int i = 0; i < v.count; ++i) {
          const RecordView line = v[i];
          const uint16_t flags = line.Flags();
          const bool live = !(flags & kEntryDeleted);
          if constexpr (kHighest) {
            run |= live;
            if (run) highest = std::max(highest, line.VoucherNumber());
          }
          const uint32_t key = line.Key();
          counting |= live & passes(key, line);
          if constexpr (kToPeriodEnd) stopped |= counting & (key > endKey);
          const unsigned index = static_cast<unsigned>((flags >> kEntryAccountShift & kEntryAccountMask) - first);
          if (index >= n) continue;
          AddToMonthTotals(table[index], line.Month(), flags & kEntryCredit,
                           AmountIf(line.Amount(), counting & !stopped & v.complete));
        }
        return true;
      },
      bufferBytes);
}

template <class Passes, bool kToPeriodEnd>
bool AddVouchersOf(EntriesFileCursor& cursor, Passes passes, int first, std::vector<MonthTotals>& totals,
                   uint32_t* highest, std::size_t bufferBytes) {
  if (highest) return AddVouchers<Passes, kToPeriodEnd, true>(cursor, passes, first, totals, *highest, bufferBytes);
  uint32_t unused = 0;
  return AddVouchers<Passes, kToPeriodEnd, false>(cursor, passes, first, totals, unused, bufferBytes);
}

}  // namespace

std::vector<MonthTotals> CollectMonthTotals(EntriesFileCursor& cursor, uint8_t periodType, int first, int count,
                                            uint32_t* highestVoucherNumber, std::size_t bufferBytes) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(count > 0 ? count : 0));
  if (highestVoucherNumber) *highestVoucherNumber = 0;
  const uint32_t start = DateKey(periodStart), current = DateKey(currentDate);
  // The filters of the balance types, each compiled into its own pass.
  const auto all = [](uint32_t, RecordView) { return true; };
  const auto before = [start](uint32_t key, RecordView) { return key < start; };
  const auto toDate = [start, current](uint32_t key, RecordView) { return (key >= start) & (key <= current); };
  VoucherFilter filter;
  filter.type = periodType;
  const PreparedFilter prepared(filter);
  const auto other = [&prepared](uint32_t, RecordView r) { return prepared(r); };
  bool sound = true;
  switch (periodType) {
    case kPeriodAll:
      sound = AddVouchersOf<decltype(all), true>(cursor, all, first, totals, highestVoucherNumber, bufferBytes);
      break;
    case kPeriodBefore:
      sound = AddVouchersOf<decltype(before), false>(cursor, before, first, totals, highestVoucherNumber, bufferBytes);
      break;
    case kPeriodToDate:
      sound = AddVouchersOf<decltype(toDate), false>(cursor, toDate, first, totals, highestVoucherNumber, bufferBytes);
      break;
    default:
      sound = AddVouchersOf<decltype(other), false>(cursor, other, first, totals, highestVoucherNumber, bufferBytes);
      break;
  }
  if (!sound) StopAtDamage(cursor);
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
