/*
 * Turns one pass over the entries file into a closing balance per account, then sums those
 * balances over the group tree. The GroupRollUp constructor inverts the chart's parent and
 * account-group indexes into child lists, which Totals walks depth first. A GroupRollUp keeps a
 * reference to the closing balances, so that vector must outlive it and hold an entry for every
 * account.
 */
#include "vobk/roll_up.h"

#include "vobk/period_month_totals.h"

using namespace common;
using namespace entries;

namespace vobk {

PeriodBalances ComputePeriodBalances(const ChartBlock& block) {
  PeriodBalances balances;
  balances.months = CollectPeriodMonthTotals(entriesFile, block.AccountCount());
  balances.closing.resize(balances.months.size());
  for (std::size_t i = 0; i < balances.months.size(); ++i)
    balances.closing[i] = BalanceFromMonthTotals(balances.months[i], block.broughtForward[i]);
  return balances;
}

GroupRollUp::GroupRollUp(const ChartBlock& block, const std::vector<double>& closing)
    : closing_(closing),
      subgroups_(static_cast<std::size_t>(block.GroupCount())),
      accounts_(static_cast<std::size_t>(block.GroupCount())) {
  for (int i = 0; i < block.GroupCount(); ++i) {
    const int parent = block.groups[static_cast<std::size_t>(i)].parent;
    if (parent != i) subgroups_[static_cast<std::size_t>(parent)].push_back(i);
  }
  for (int a = 0; a < block.AccountCount(); ++a)
    accounts_[static_cast<std::size_t>(block.accountGroup[static_cast<std::size_t>(a)])].push_back(a);
}

GroupTotals GroupRollUp::Totals(int g) const {
  GroupTotals totals;
  std::vector<bool> open(subgroups_.size(), false);
  RollUp(g, totals, open);
  return totals;
}

void GroupRollUp::RollUp(int g, GroupTotals& totals, std::vector<bool>& open) const {
  if (open[static_cast<std::size_t>(g)]) return;
  open[static_cast<std::size_t>(g)] = true;
  for (int s : Subgroups(g)) {
    // Each subtree is summed from zero before it is added; adding straight into totals would
    // change the order of the floating-point additions.
    GroupTotals sub;
    RollUp(s, sub, open);
    totals.debit += sub.debit;
    totals.credit += sub.credit;
  }
  for (int a : Accounts(g)) {
    const double x = closing_[static_cast<std::size_t>(a)];
    // The sides are not netted: closings of 500, -200 and 0 give debit 500 and credit 200.
    if (x < 0) totals.credit += -x;
    else totals.debit += x;
  }
  // Only the path down to the current group stays marked, so a later sibling starts clean.
  open[static_cast<std::size_t>(g)] = false;
}

std::vector<int> TopLevelGroups(const ChartBlock& block) {
  std::vector<int> groups;
  for (int i = 1; i < block.GroupCount(); ++i)
    if (block.groups[static_cast<std::size_t>(i)].parent == 0) groups.push_back(i);
  return groups;
}

std::vector<int> TopLevelGroups(const ChartBlock& block, uint8_t nature) {
  std::vector<int> groups;
  for (int g : TopLevelGroups(block))
    if (block.groups[static_cast<std::size_t>(g)].nature == nature) groups.push_back(g);
  return groups;
}

}  // namespace vobk
