#pragma once
// The voucher filters of the entries file's period readers.
#include <cstdint>

namespace entries {

enum PeriodType : uint8_t {
  kPeriodAll = 0,
  kPeriodToDate = 1,       // periodStart <= d <= currentDate
  kPeriodBefore = 2,       // d < periodStart
  kPeriodMonth = 3,        // the month and year given, d <= currentDate
  kPeriodCurrentDate = 4,  // d = currentDate
};

}  // namespace entries
