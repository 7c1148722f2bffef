#pragma once
// The roll-up of closing balances up the group tree: for a group and
// everything below it, the debit total (closing balances of zero or more)
// and the credit total (sizes of the negative ones). Subgroups come first,
// in index order, each with its whole subtree, then the group's own
// accounts in index order: that order of additions is part of the result.
#include <vector>

#include "vobk/account_balance.h"
#include "vobk/chart_block.h"

namespace vobk {

// Every account's month totals over the period to date, from one pass over
// the entries file, and its closing balance from its brought-forward one.
struct PeriodBalances {
  std::vector<MonthTotals> months;
  std::vector<double> closing;
};
PeriodBalances ComputePeriodBalances(const common::ChartBlock& block);

struct GroupTotals {
  double debit = 0;
  double credit = 0;
};

class GroupRollUp {
 public:
  GroupRollUp(const common::ChartBlock& block, const std::vector<double>& closing);

  // The groups whose parent is g (g itself excluded, which matters for
  // "Primary", its own parent) and the accounts in g, both in index order.
  const std::vector<int>& Subgroups(int g) const { return subgroups_[static_cast<std::size_t>(g)]; }
  const std::vector<int>& Accounts(int g) const { return accounts_[static_cast<std::size_t>(g)]; }

  // A group met again below itself (a cycle in a damaged chart) adds
  // nothing the second time, so the roll-up always ends.
  GroupTotals Totals(int g) const;

 private:
  void RollUp(int g, GroupTotals& totals, std::vector<bool>& open) const;

  const std::vector<double>& closing_;
  std::vector<std::vector<int>> subgroups_;
  std::vector<std::vector<int>> accounts_;
};

// The top-level groups (parent 0, index 1 and up) in index order, all of
// them or only those of one nature.
std::vector<int> TopLevelGroups(const common::ChartBlock& block);
std::vector<int> TopLevelGroups(const common::ChartBlock& block, uint8_t nature);

}  // namespace vobk
