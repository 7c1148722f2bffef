#pragma once
// The one balance computation of the system: a brought-forward balance plus
// an account's debit lines less its credit lines over the vouchers a period
// type selects, summed by calendar month, then month by month.
#include <array>
#include <cstdint>
#include <vector>

#include "entries/entries_file.h"
#include "entries/period_type.h"

namespace vobk {

// Types kPeriodAll (every voucher; a line dated after periodEnd ends the
// voucher's count), kPeriodToDate and kPeriodBefore.
double ComputeAccountBalance(int16_t account, uint8_t periodType, double broughtForward);

// The same for accounts 0 .. broughtForward.size() - 1 at once, in one pass
// over the entries file: element i equals
// ComputeAccountBalance(i, periodType, broughtForward[i]) bit for bit. With
// highestVoucherNumber, the same pass also gives what
// FindHighestVoucherNumber gives.
std::vector<double> ComputeAccountBalances(uint8_t periodType, const std::vector<double>& broughtForward,
                                           uint32_t* highestVoucherNumber = nullptr);

// The debit and credit totals of one account per calendar month, added in
// file order: the reports take every account's totals from one pass and
// derive balances from any brought-forward figure.
struct MonthTotals {
  std::array<double, 12> debit{};
  std::array<double, 12> credit{};
};
// Adds a line's amount to its calendar month; a month outside 1-12 (a
// damaged record) belongs to no month total.
inline void AddToMonthTotals(MonthTotals& totals, int month, bool credit, double amount) {
  if (month < 1 || month > 12) return;
  (credit ? totals.credit : totals.debit)[static_cast<std::size_t>(month - 1)] += amount;
}
std::vector<MonthTotals> CollectAccountMonthTotals(uint8_t periodType, int accountCount);
// The totals of accounts first .. first + count - 1 over the vouchers of the
// type, in one pass read through a buffer of bufferBytes; with
// highestVoucherNumber, also FindHighestVoucherNumber's figure.
std::vector<MonthTotals> CollectMonthTotals(entries::EntriesFileCursor& cursor, uint8_t periodType, int first,
                                            int count, uint32_t* highestVoucherNumber, std::size_t bufferBytes);
// The brought-forward balance plus the months in turn, as ComputeAccountBalance adds them.
double BalanceFromMonthTotals(const MonthTotals& totals, double broughtForward);

}  // namespace vobk
