#include "common/working_dates.h"

namespace common {

PackedDate periodStart{};
PackedDate periodEnd{};
PackedDate currentDate{};
PackedDate booksStartDate{};

WorkingDates CurrentWorkingDates() { return {periodStart, periodEnd, currentDate}; }

}  // namespace common
