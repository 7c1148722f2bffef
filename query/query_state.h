#pragma once
// The query program's globals: the direction of every sort, the answers of
// the query dialog, the order labels, and the account names of GLBFILE.
#include <cstdint>
#include <string>
#include <vector>

namespace query {

// What a query sorts by; kFileOrder is the voucher list's own order.
enum QueryKeyKind : uint8_t { kVoucherKey = 0, kDateKey = 1, kAccountKey = 2, kAmountKey = 3, kFileOrder = 4 };

extern const char* const displayOrderLabels[5];

// The query program's state, one instance.
struct QueryState {
  // 1 ascending, 0 descending; flipped by ToggleSort for the rest of the run.
  uint8_t sortAscending = 1;
  // The answers of the query dialog: the condition and where the result goes.
  uint8_t queryOperator = 0;
  uint8_t queryOutput = 0;
  // Set by every error query shows (an output that cannot be opened or
  // written, a sort file that fails, an entries file that cannot be read):
  // the run then ends with status 1.
  bool errorShown = false;
};
extern constinit QueryState queryState;

// The account table's name slots as the sorts see them: slot k holds the
// account number of the name at position k.
using AccountPermutation = std::vector<int16_t>;
AccountPermutation IdentityPermutation();

// The name shown for an account: the first name position whose permutation
// slot holds the account; empty when the account is beyond the table.
class AccountNames {
 public:
  AccountNames(const std::vector<const char*>& names, const AccountPermutation& permutation);
  const char* Of(int account) const;

 private:
  std::vector<const char*> byAccount_;
};

// The account table's names in slot order.
std::vector<const char*> AccountNameTable();

}  // namespace query
