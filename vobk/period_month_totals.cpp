#include "vobk/period_month_totals.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "common/working_dates.h"

namespace {

// Field offsets of the 44-byte record: text 0-26, flags 27-28, date 29-31,
// amount 32-39, voucher number 40-43.
constexpr std::size_t kFlagsAt = kEntryTextSize;
constexpr std::size_t kDateAt = kFlagsAt + 2;
constexpr std::size_t kAmountAt = kDateAt + kPackedDateSize;
static_assert(kAmountAt + 8 + 4 == static_cast<std::size_t>(kEntryRecordSize));

// Dates ordered as PackedDate compares them: year, then month, then day.
uint64_t DateKey(uint32_t year, uint32_t month, uint32_t day) {
  return static_cast<uint64_t>(year) << 16 | month << 8 | day;
}

struct LeanLine {
  uint16_t flags;
  uint32_t date;  // the 24-bit packed value
  double amount;
};

LeanLine DecodeLean(const uint8_t* r) {
  LeanLine line;
  line.flags = static_cast<uint16_t>(r[kFlagsAt] | r[kFlagsAt + 1] << 8);
  line.date = r[kDateAt] | r[kDateAt + 1] << 8 | static_cast<uint32_t>(r[kDateAt + 2]) << 16;
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | r[kAmountAt + static_cast<std::size_t>(i)];
  line.amount = std::bit_cast<double>(bits);
  return line;
}

uint32_t YearOf(uint32_t date) { return date & 0x7FFF; }
uint32_t DayOf(uint32_t date) { return date >> 15 & 0x1F; }
uint32_t MonthOf(uint32_t date) { return date >> 20 & 0xF; }

}  // namespace

std::vector<MonthTotals> CollectPeriodMonthTotals(EntriesFileCursor& cursor, int accountCount,
                                                  std::size_t chunkRecords) {
  std::vector<MonthTotals> totals(static_cast<std::size_t>(accountCount > 0 ? accountCount : 0));
  RewindEntriesFile(cursor);
  if (!cursor.opened || !entriesStream.IsOpen()) return totals;

  const uint64_t first = DateKey(periodStart.year, periodStart.month, periodStart.day);
  const uint64_t last = DateKey(currentDate.year, currentDate.month, currentDate.day);
  // The lines of the voucher being read; they count once its chain ends.
  std::vector<LeanLine> voucher;
  bool inVoucher = false;
  auto count = [&] {
    for (const LeanLine& line : voucher) {
      const unsigned account = line.flags >> kEntryAccountShift & kEntryAccountMask;
      if (account >= totals.size()) continue;
      const uint32_t month = MonthOf(line.date);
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
        const uint64_t key = DateKey(YearOf(line.date), MonthOf(line.date), DayOf(line.date));
        if (key < first || key > last) continue;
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
