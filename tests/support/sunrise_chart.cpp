/*
 * Builds a small fixed company in the global chart tables, supplies vouchers to post to it, and
 * tells whether an account belongs to income or expense.
 */
#include "tests/support/sunrise_chart.h"

#include "common/chart_tables.h"

using namespace common;

namespace fixture {

bool PutSunriseChart(std::span<double> openings) {
  ResetGroupTable();
  ResetAccountTable();
  // The new group takes its nature from group 27, read after the reset, and must exist before Ravi
  // Stores is put in it.
  if (!AddGroup("Shop Debtors", 27, groupTable.nature[27])) return false;
  struct NewAccount {
    const char* name;
    int16_t group;
    const char* opening;
  };
  const NewAccount added[] = {
      {"Owner Capital", 1, "-5000"}, {"City Bank", 22, "2500"}, {"Sales", 9, "0"},
      {"Purchases", 12, "0"},        {"Rent", 14, "0"},         {"Ravi Stores", kShopDebtors, "300"},
  };
  for (const NewAccount& a : added)
    if (!AddAccount(a.name, a.group, a.opening, openings)) return false;
  return accountTable.count == kSunriseAccountCount;
}

std::vector<VoucherSpec> SunriseVouchers() {
  // Debits equal credits in each voucher; the last one splits 1000 from the debtor into 400 cash
  // and 600 bank.
  return {
      {Date(10, 5, 2003), 1, {Debit(kPurchases, 800), Credit(kCash, 800)}},
      {Date(20, 7, 2003), 2, {Debit(kDebtor, 1500), Credit(kSales, 1500)}},
      {Date(1, 9, 2003), 3, {Debit(kRent, 200), Credit(kBank, 200)}},
      {Date(1, 9, 2003), 4, {Debit(kCash, 400), Debit(kBank, 600), Credit(kDebtor, 1000)}},
  };
}

bool IsIncomeOrExpense(int account) {
  int group = accountTable.group[static_cast<std::size_t>(account)];
  // Climbs to the topmost group, the one whose parent is 0; the depth limit ends the walk even if
  // parent links form a loop.
  for (int depth = 0; depth < kGroupCapacity && groupTable.parent[static_cast<std::size_t>(group)] != 0; ++depth)
    group = groupTable.parent[static_cast<std::size_t>(group)];
  if (group == 0) return false;
  const uint8_t nature = groupTable.nature[static_cast<std::size_t>(group)];
  // The test is an inclusive range, so it relies on the numeric order of the nature constants.
  return nature >= kIndirectExpense && nature <= kDirectIncome;
}

}  // namespace fixture
