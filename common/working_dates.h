#pragma once
// The working dates every program holds: acctmain sets them, writes them
// into GLBFILE, and each child takes them from there.
#include "common/packed_date.h"

namespace common {

extern PackedDate periodStart;
extern PackedDate periodEnd;
extern PackedDate currentDate;
// The books-begin date of the open company (children: from GLBFILE's text).
extern PackedDate booksStartDate;

// The three dates a child run is given in its GLBFILE.
struct WorkingDates {
  PackedDate periodStart{};
  PackedDate periodEnd{};
  PackedDate currentDate{};
};
// periodStart, periodEnd and currentDate as they stand.
WorkingDates CurrentWorkingDates();

}  // namespace common
