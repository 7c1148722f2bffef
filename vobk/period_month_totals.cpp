/*
 * Runs the shared month-totals pass over the period to date, with its buffer size converted from
 * records to bytes.
 */
#include "vobk/period_month_totals.h"

#include "entries/entry_record.h"

using namespace common;
using namespace entries;

namespace vobk {

std::vector<MonthTotals> CollectPeriodMonthTotals(EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords) {
  // A chunkRecords of 0 is raised to one record.
  return CollectMonthTotals(cursor, kPeriodToDate, 0, accountCount, nullptr,
                            (chunkRecords > 0 ? chunkRecords : 1) * static_cast<std::size_t>(kEntryRecordSize));
}

}  // namespace vobk
