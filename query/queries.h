#pragma once
// The four queries of the voucher list's bar: a condition and its values
// asked, every live voucher whose first line's key matches indexed, and the
// matches shown page by page or listed to the printer or a file.
#include <cstdint>

#include "common/packed_date.h"
#include "query/query_state.h"

namespace query {

enum QueryOperator : uint8_t {
  kAll = 0,
  kBetween = 1,
  kLessThan = 2,
  kGreaterThan = 3,
  kLessThanEqualTo = 4,
  kGreaterThanEqualTo = 5,
  kEqualTo = 6,
  kNotEqualTo = 7,
};
extern const char* const queryOperatorTexts[8];

enum QueryOutput : uint8_t { kToScreen = 0, kToPrinter = 1, kToFile = 2 };

// kind: kVoucherKey or kAmountKey.
void RunNumberQuery(uint8_t kind, AccountPermutation& permutation);
void RunDateQuery(AccountPermutation& permutation);
void RunAccountQuery(AccountPermutation& permutation);
// The account query with its alphabetical sort of the names through
// "SRTFILE2", which stays on disk.
void RunAccountQueryWithNameSort(AccountPermutation& permutation);

// The amount key: the fraction cut off toward zero, saturated at the ends
// of the 32-bit range.
uint32_t AmountKeyOf(double amount);

}  // namespace query
