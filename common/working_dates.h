#pragma once
// The working dates every program holds: acctmain sets them, writes them
// into GLBFILE, and each child takes them from there.
// periodStart, periodEnd, currentDate and booksStartDate are fields of the
// common state (shared_state.h).
#include "common/packed_date.h"
#include "common/shared_state.h"

namespace common {

// The three dates a child run is given in its GLBFILE.
struct WorkingDates {
  PackedDate periodStart{};
  PackedDate periodEnd{};
  PackedDate currentDate{};
};
// periodStart, periodEnd and currentDate as they stand.
WorkingDates CurrentWorkingDates();

}  // namespace common
