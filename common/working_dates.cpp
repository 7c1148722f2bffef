/*
 * Gathers the period bounds and current date from shared state.
 */
#include "common/working_dates.h"

namespace common {

WorkingDates CurrentWorkingDates() { return {periodStart, periodEnd, currentDate}; }

}  // namespace common
