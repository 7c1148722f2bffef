#include "vobk/period_month_totals.h"

#include <cstdint>

#include "common/working_dates.h"

using namespace common;
using namespace entries;

namespace vobk {

std::vector<MonthTotals> CollectPeriodMonthTotals(EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(accountCount > 0 ? accountCount : 0));
  RewindEntriesFile(cursor);
  if (!cursor.opened || !entriesStream.IsOpen()) return totals;

  // The lines of the voucher being read; they count once its chain ends.
  std::vector<EntryRecordFields> voucher;
  bool inVoucher = false;
  auto count = [&] {
    for (const EntryRecordFields& line : voucher) {
      const unsigned account = line.flags >> kEntryAccountShift & kEntryAccountMask;
      if (account >= totals.size()) continue;
      AddToMonthTotals(totals[account], line.date.month, (line.flags & kEntryCredit) != 0, line.amount);
    }
    voucher.clear();
  };

  const std::size_t recordSize = static_cast<std::size_t>(kEntryRecordSize);
  std::vector<uint8_t> buffer((chunkRecords > 0 ? chunkRecords : 1) * recordSize);
  int64_t position = 0;
  for (;;) {
    entriesStream.Clear();
    if (!entriesStream.Seek(position)) break;
    const std::size_t got = entriesStream.Read(buffer.data(), buffer.size());
    const std::size_t records = got / recordSize;
    for (std::size_t i = 0; i < records; ++i) {
      const EntryRecordFields line = DecodeEntryRecordFields(buffer.data() + i * recordSize);
      if (!inVoucher) {
        if (line.flags & kEntryDeleted) continue;
        if (PackedDate::IsBefore(line.date, periodStart) || PackedDate::IsAfter(line.date, currentDate)) continue;
      }
      voucher.push_back(line);
      inVoucher = (line.flags & kEntryMoreRecords) != 0;
      if (!inVoucher) count();
    }
    position += static_cast<int64_t>(records * recordSize);
    // A short read is the end; a piece shorter than a record is no record.
    if (got < buffer.size()) break;
  }
  // A voucher still open here was cut off by the end of the file: it does not count.
  RewindEntriesFile(cursor);
  return totals;
}

}  // namespace vobk
