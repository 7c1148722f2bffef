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
  const uint32_t endKey = OrderKey(periodEnd);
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
          const uint32_t key = line.OrderKey();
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

// The same totals in one loop over the records, the state carried from
// record to record: a voucher's first record (the one after a record
// without the more-records bit) starts it afresh. The totals are kept 64
// to an account, the months 0-15 of the debit side then of the credit side
// (slots 32-63 unused), so that a line's slot is its flags' account and
// side bits, shifted, beside its month; one account more takes every line
// that adds nothing: beyond the accounts, before the first, or not counted
// (a line with a month outside 1-12 adds to a slot that is thrown away).
// Answers false when a live voucher holds a record that the damage check
// may refuse: the caller then takes the checked pass, which names the
// damage (or finds none and gives these same totals).
template <class Passes, bool kToPeriodEnd, bool kHighest>
bool AddRecords(EntriesFileCursor& cursor, Passes passes, int first, std::vector<MonthTotals>& totals,
                uint32_t& highest, std::size_t bufferBytes) {
  constexpr std::size_t R = static_cast<std::size_t>(kEntryRecordSize);
  // The flags' account and side bits; the deleted and more-records bits out.
  constexpr uint32_t kAccountAndSide = static_cast<uint32_t>(kEntryAccountMask) << kEntryAccountShift | kEntryCredit;
  static_assert(kEntryAccountShift == 3 && kEntryCredit == 2, "a slot is the flags' account and side, shifted by 3");
  const uint32_t endKey = OrderKey(periodEnd);
  const uint32_t n = static_cast<uint32_t>(totals.size());
  std::vector<double> slots((static_cast<std::size_t>(n) + 1) * 64);
  double* const table = slots.data();
  const uint32_t base = static_cast<uint32_t>(first) << kEntryAccountShift;
  const uint32_t thrown = n << kEntryAccountShift;  // the account more, debit side
  const int chart = cursor.chartAccounts;
  const bool checking = chart >= 0;
  bool suspect = false;
  uint32_t top = highest;
  ScanWholeVouchers(
      cursor,
      [&](const uint8_t* bytes, std::size_t records) {
        bool more = false, run = false, counting = false, stopped = false;
        SuspectTally tally;
        uint32_t high = top;
        for (const uint8_t* p = bytes; p != bytes + records * R; p += R) {
          const RecordView line(p);
          const uint16_t flags = line.Flags();
          const uint32_t key = line.OrderKey();
          const bool live = !(flags & kEntryDeleted);
          counting = (counting & more) | (live & passes(key, line));
          if constexpr (kToPeriodEnd) stopped = (stopped & more) | (counting & (key > endKey));
          if constexpr (kHighest) {
            run = (run & more) | live;
            high = std::max(high, run ? line.VoucherNumber() : 0u);
          }
          const bool adds = counting & !stopped;
          // Every bit set for a line that adds nothing, which the choice
          // then sends to the account more.
          const uint32_t at = std::min(((flags & kAccountAndSide) - base) | (0u - !adds), thrown);
          tally.Add(line);
          table[at << 3 | static_cast<uint32_t>(line.Month())] += line.Amount();
          more = flags & kEntryMoreRecords;
        }
        top = high;
        suspect |= checking && tally.Any(chart) && HoldsSuspectLiveVoucher(bytes, records, chart);
      },
      [&](const uint8_t* bytes, std::size_t records) {
        // The unfinished last voucher adds nothing but its voucher numbers.
        if constexpr (kHighest) {
          bool run = false;
          for (std::size_t i = 0; i < records; ++i) {
            const RecordView r(bytes + i * R);
            run |= !r.IsDeleted();
            if (run) top = std::max(top, r.VoucherNumber());
          }
        }
      },
      bufferBytes);
  if (suspect) return false;
  cursor.damage.clear();
  highest = top;
  for (uint32_t a = 0; a < n; ++a)
    for (std::size_t m = 0; m < 12; ++m) {
      totals[a].debit[m] = table[a << 6 | (m + 1)];
      totals[a].credit[m] = table[a << 6 | 16 | (m + 1)];
    }
  return true;
}

template <class Passes, bool kToPeriodEnd>
bool AddVouchersOf(EntriesFileCursor& cursor, Passes passes, int first, std::vector<MonthTotals>& totals,
                   uint32_t* highest, std::size_t bufferBytes) {
  if (highest) {
    if (AddRecords<Passes, kToPeriodEnd, true>(cursor, passes, first, totals, *highest, bufferBytes)) return true;
    *highest = 0;
    return AddVouchers<Passes, kToPeriodEnd, true>(cursor, passes, first, totals, *highest, bufferBytes);
  }
  uint32_t unused = 0;
  if (AddRecords<Passes, kToPeriodEnd, false>(cursor, passes, first, totals, unused, bufferBytes)) return true;
  return AddVouchers<Passes, kToPeriodEnd, false>(cursor, passes, first, totals, unused, bufferBytes);
}

}  // namespace

std::vector<MonthTotals> CollectMonthTotals(EntriesFileCursor& cursor, uint8_t periodType, int first, int count,
                                            uint32_t* highestVoucherNumber, std::size_t bufferBytes) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(count > 0 ? count : 0));
  if (highestVoucherNumber) *highestVoucherNumber = 0;
  const uint32_t start = OrderKey(periodStart), current = OrderKey(currentDate);
  // The filters of the balance types, each compiled into its own pass.
  const auto all = [](uint32_t, RecordView) { return true; };
  const auto before = [start](uint32_t key, RecordView) { return key < start; };
  // From the period's start to today, one comparison: the key's distance
  // past the start; a period that starts after today holds nothing.
  const uint32_t span = current - start;
  const auto toDate = [start, span](uint32_t key, RecordView) { return key - start <= span; };
  const auto none = [](uint32_t, RecordView) { return false; };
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
      if (current < start)
        sound = AddVouchersOf<decltype(none), false>(cursor, none, first, totals, highestVoucherNumber, bufferBytes);
      else
        sound =
            AddVouchersOf<decltype(toDate), false>(cursor, toDate, first, totals, highestVoucherNumber, bufferBytes);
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
  // Keep this order of additions: regrouping doubles can change the last bits. With 100 brought
  // forward, a first month of 50 debit and 30 credit leaves 120.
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
