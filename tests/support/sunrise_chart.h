#pragma once
// The chart the books scenarios share, put into this process's chart
// tables as the masters screens put it: the built-in chart with the user
// group "Shop Debtors" under "Sundry Debtors" and six accounts whose
// openings do not balance.
#include <cstdint>
#include <span>
#include <vector>

#include "tests/support/voucher_table.h"

namespace fixture {

// Account indices of the chart: the built-in two, then the six added.
enum SunriseAccount : int {
  kCash,
  kProfitAndLoss,
  kCapital,
  kBank,
  kSales,
  kPurchases,
  kRent,
  kDebtor,
  kSunriseAccountCount
};
constexpr int16_t kShopDebtors = 28;  // the user group under "Sundry Debtors"

// Fresh chart tables with the chart; the typed openings go into
// `openings` (Cash's stays as it is). False when a group or an account
// was refused.
bool PutSunriseChart(std::span<double> openings);

// The first four vouchers of the first year (1-4-2003 to 31-3-2004): a
// purchase for cash, a sale on credit, rent paid from the bank, and the
// debtor settling by cash and bank, the last two dated 1-9-2003.
std::vector<VoucherSpec> SunriseVouchers();

// Whether the account's top-level group (below "Primary") is an income
// or an expense group, by the chart tables.
bool IsIncomeOrExpense(int account);

}  // namespace fixture
