/*
 * Holds the one QueryState and lays the account table out as two vectors of equal length, account
 * numbers and name pointers; AccountNames then inverts such a pair, so that a name is found by
 * account number in one step.
 */
#include "query/query_state.h"

#include "common/chart_tables.h"

using namespace common;

namespace query {

const char* const displayOrderLabels[5] = {"Vchr Sort", "Date Sort", "A/C Sort", "Amt Sort", "Random"};
constinit QueryState queryState;

AccountPermutation IdentityPermutation() {
  AccountPermutation permutation(static_cast<std::size_t>(accountTable.count));
  for (std::size_t i = 0; i < permutation.size(); ++i) permutation[i] = static_cast<int16_t>(i);
  return permutation;
}

// The pointers lead into accountTable's own strings, so they hold only while those strings stay
// unchanged.
std::vector<const char*> AccountNameTable() {
  std::vector<const char*> names(static_cast<std::size_t>(accountTable.count));
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = accountTable.names[i].c_str();
  return names;
}

AccountNames::AccountNames(const std::vector<const char*>& names, const AccountPermutation& permutation)
    : byAccount_(names.size(), nullptr) {
  // Built once, so that a listing of many vouchers does not search the
  // permutation for every line.
  for (std::size_t k = 0; k < names.size() && k < permutation.size(); ++k) {
    // Permutation {2, 0, 1} with names A, B, C gives byAccount_ {B, C, A}; numbers outside the
    // table are passed over.
    const int account = permutation[k];
    if (account >= 0 && static_cast<std::size_t>(account) < byAccount_.size() && !byAccount_[account])
      byAccount_[account] = names[k];
  }
}

const char* AccountNames::Of(int account) const {
  if (account < 0 || static_cast<std::size_t>(account) >= byAccount_.size() || !byAccount_[account]) return "";
  return byAccount_[account];
}

}  // namespace query
