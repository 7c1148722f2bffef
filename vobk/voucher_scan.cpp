/*
 * Reads the entries file front to back and hands each matching voucher to a visitor, reusing one
 * ScannedVoucher, so a visitor that needs the records later must copy them. OffsetOfRow puts a
 * counting visitor into a caller's walk to turn a row number into an offset.
 */
#include "vobk/voucher_scan.h"

#include "common/working_dates.h"

using namespace common;
using namespace entries;

namespace vobk {

bool VoucherFilter::Passes(const EntryRecord& record) const {
  const PackedDate& d = record.date;
  switch (type) {
    case kPeriodAll:
      return true;
    case kPeriodBefore:
      return PackedDate::IsBefore(d, periodStart);
    case kPeriodMonth:
      return d.month == month && d.year == year && PackedDate::IsNotAfter(d, currentDate);
    case kPeriodCurrentDate:
      return !PackedDate::Differs(d, currentDate);
    default:
      return PackedDate::IsNotBefore(d, periodStart) && PackedDate::IsNotAfter(d, currentDate);
  }
}

void ForEachVoucher(EntriesFileCursor& cursor, const VoucherFilter& filter, const VoucherVisitor& visit) {
  RewindEntriesFile(cursor);
  ScannedVoucher voucher;
  for (;;) {
    // Taken before the read, which moves the cursor on.
    const int64_t offset = cursor.position;
    if (!cursor.ReadRecord()) break;
    if (cursor.record.IsDeleted() || !filter.Passes(cursor.record)) continue;
    voucher.offset = static_cast<int32_t>(offset);
    voucher.records.assign(1, cursor.record);
    voucher.complete = true;
    // Only the first record is tested; those chained to it join whatever their date.
    while (voucher.records.back().HasMoreRecords()) {
      if (!cursor.ReadRecord()) {
        voucher.complete = false;
        break;
      }
      voucher.records.push_back(cursor.record);
    }
    if (!visit(voucher) || !voucher.complete) break;
  }
  RewindEntriesFile(cursor);
}

int32_t OffsetOfRow(int row, const std::function<void(const VoucherVisitor&)>& walk) {
  int32_t offset = -1;
  int count = 0;
  walk([&](const ScannedVoucher& voucher) {
    // For row 2 the counts 0 and 1 pass, and the third voucher gives the offset.
    if (count++ < row) return true;
    offset = voucher.offset;
    return false;
  });
  return offset;
}

}  // namespace vobk
