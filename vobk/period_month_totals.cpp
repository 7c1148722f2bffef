#include "vobk/period_month_totals.h"

#include <cstdint>

#include "common/byte_codec.h"
#include "common/working_dates.h"

namespace {

// Field offsets of the 44-byte record: text 0-26, flags 27-28, date 29-31,
// amount 32-39, voucher number 40-43.
constexpr std::size_t kFlagsAt = kEntryTextSize;
constexpr std::size_t kDateAt = kFlagsAt + 2;
constexpr std::size_t kAmountAt = kDateAt + kPackedDateSize;
static_assert(kAmountAt + 8 + 4 == static_cast<std::size_t>(kEntryRecordSize));

struct LeanLine {
  uint16_t flags;
  PackedDate date;
  double amount;
};

// The record's fields that the totals use, decoded as the record's codec
// decodes them; the narration slice and the voucher number are passed over.
LeanLine DecodeLean(const uint8_t* record) {
  LeanLine line;
  ByteReader flags(record + kFlagsAt, 2);
  line.flags = flags.U16();
  line.date = DecodePackedDate(record + kDateAt);
  ByteReader amount(record + kAmountAt, 8);
  line.amount = amount.F64();
  return line;
}

}  // namespace

std::vector<MonthTotals> CollectPeriodMonthTotals(EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(accountCount > 0 ? accountCount : 0));
  RewindEntriesFile(cursor);
  if (!cursor.opened || !entriesStream.IsOpen()) return totals;

  // The lines of the voucher being read; they count once its chain ends.
  std::vector<LeanLine> voucher;
  bool inVoucher = false;
  auto count = [&] {
    for (const LeanLine& line : voucher) {
      const unsigned account = line.flags >> kEntryAccountShift & kEntryAccountMask;
      if (account >= totals.size()) continue;
      const unsigned month = line.date.month;
      if (month < 1 || month > 12) continue;
      MonthTotals& t = totals[account];
      (line.flags & kEntryCredit ? t.credit : t.debit)[month - 1] += line.amount;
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
      const LeanLine line = DecodeLean(buffer.data() + i * recordSize);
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
