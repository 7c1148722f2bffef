#pragma once
// A pass over the whole entries file: the bytes come through one large
// buffer that slides along the file, and each record is read where it lies
// (only the fields a pass looks at, nothing copied, nothing allocated per
// record). The vouchers are those the period readers yield: a record that
// is deleted or that the pass's start test refuses is passed over; the
// first that passes starts a voucher, which follows its chain of
// more-records bits.
//
// Every pass also checks the vouchers it reads, as the file lays them out
// (a voucher begins at offset 0 or after a record without the more-records
// bit; its first record decides whether it is live): a live voucher with a
// line on an account beyond the chart, a month outside 1-12 or an amount
// that is not a finite number is damaged. The pass stops at the first
// one, before any voucher that ends with it is visited, and notes it in the
// cursor's `damage`. A voucher that runs into the end of the file was never
// posted and is not checked. A cursor that was not given the chart's size
// (chartAccounts -1) checks nothing.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "entries/entries_file.h"
#include "entries/entry_record.h"

namespace entries {

static_assert(std::endian::native == std::endian::little, "records are read in place as little-endian");

// A date as a number ordered as PackedDate compares dates: year, month, day.
inline uint32_t DateKey(uint32_t year, uint32_t month, uint32_t day) { return year << 9 | month << 5 | day; }
inline uint32_t DateKey(const common::PackedDate& d) { return DateKey(d.year, d.month, d.day); }

// The date's order from the 32 bits at offset 28 of a record (the flags'
// high byte, then the date): turned by 9 bits, the year lies above the
// month above the day, and the flags' bits are cleared. Cheaper than DateKey
// where a pass only compares dates.
inline uint32_t OrderKey(uint32_t bitsAt28) { return (bitsAt28 << 9 | bitsAt28 >> 23) & 0xFFFE01FFu; }
inline uint32_t OrderKey(const common::PackedDate& d) {
  return OrderKey(
      (static_cast<uint32_t>(d.year) | static_cast<uint32_t>(d.day) << 15 | static_cast<uint32_t>(d.month) << 20) << 8);
}

// 1 for the months a record's four bits can hold that are no month: 0 and
// 13-15.
inline constexpr uint8_t kNoMonth[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};

// One record of the file, read in place.
class RecordView {
 public:
  explicit RecordView(const uint8_t* bytes) : p_(bytes) {}
  uint16_t Flags() const { return Load16(27); }
  bool IsDeleted() const { return Flags() & kEntryDeleted; }
  bool IsCredit() const { return Flags() & kEntryCredit; }
  bool HasMoreRecords() const { return Flags() & kEntryMoreRecords; }
  int Account() const { return Flags() >> kEntryAccountShift & kEntryAccountMask; }
  // The date's 24 bits: year in bits 0-14, day in 15-19, month in 20-23.
  uint32_t DateBits() const { return Load16(29) | static_cast<uint32_t>(p_[31]) << 16; }
  int Year() const { return Load16(29) & 0x7FFF; }
  int Day() const { return static_cast<int>(DateBits() >> 15 & 0x1F); }
  int Month() const { return p_[31] >> 4; }
  // DateKey of the date: the 24 bits turned by 9, year above month above day.
  uint32_t Key() const {
    const uint32_t v = DateBits();
    return (v << 9 | v >> 15) & 0xFFFFFF;
  }
  uint32_t OrderKey() const { return entries::OrderKey(Load32(28)); }
  common::PackedDate Date() const {
    common::PackedDate d;
    d.year = static_cast<uint16_t>(Year());
    d.day = static_cast<uint8_t>(Day());
    d.month = static_cast<uint8_t>(Month());
    return d;
  }
  double Amount() const {
    double v;
    std::memcpy(&v, p_ + 32, sizeof v);
    return v;
  }
  uint32_t VoucherNumber() const {
    uint32_t v;
    std::memcpy(&v, p_ + 40, sizeof v);
    return v;
  }
  // The amount's exponent bits all set: infinite or not a number.
  bool AmountNotFinite() const { return (Load16(38) & 0x7FF0) == 0x7FF0; }
  // The damage check's quick test, without a jump: true when CheckRecord
  // may find a fault.
  bool Suspect(int chartAccounts) const {
    return (static_cast<int>(Flags() >> kEntryAccountShift) >= chartAccounts) | kNoMonth[Month()] | AmountNotFinite();
  }

 private:
  uint16_t Load16(int at) const {
    uint16_t v;
    std::memcpy(&v, p_ + at, sizeof v);
    return v;
  }
  uint32_t Load32(int at) const {
    uint32_t v;
    std::memcpy(&v, p_ + at, sizeof v);
    return v;
  }
  const uint8_t* p_;
};

// A voucher as a pass yields it: its records lie back to back in the
// buffer until the visitor returns.
struct VoucherSpan {
  int32_t offset = 0;
  const uint8_t* bytes = nullptr;
  int count = 0;
  bool complete = true;  // false for a voucher that runs into the end of the file
  RecordView operator[](int i) const { return RecordView(bytes + static_cast<std::ptrdiff_t>(i) * kEntryRecordSize); }
  RecordView First() const { return (*this)[0]; }
};

// The quick test of a run of records taken as a whole: the highest account,
// whether a month outside 1-12 was met, and the sum of the amounts, which is
// not a finite number once one amount is not (a sum too large for a double
// shows the same, and the caller's look at the run finds nothing). Each is
// gathered without a test per record; Any() is true when some record of the
// run may fail Suspect.
class SuspectTally {
 public:
  void Add(RecordView r) {
    topFlags_ = std::max<uint32_t>(topFlags_, r.Flags());
    badMonth_ |= kNoMonth[r.Month()];
    sum_ += r.Amount();
  }
  bool Any(int chartAccounts) const {
    return static_cast<int>(topFlags_ >> kEntryAccountShift) >= chartAccounts || badMonth_ != 0 || !std::isfinite(sum_);
  }

 private:
  uint32_t topFlags_ = 0;
  uint8_t badMonth_ = 0;
  double sum_ = 0;
};

// What is wrong with a record, for the damage check; 0 when nothing.
enum RecordFault : uint8_t { kRecordSound = 0, kAccountBeyondChart, kMonthOutOfRange, kAmountNotFinite };

inline RecordFault CheckRecord(RecordView r, int chartAccounts) {
  if (r.Account() >= chartAccounts) return kAccountBeyondChart;
  const int month = r.Month();
  if (month < 1 || month > 12) return kMonthOutOfRange;
  if (r.AmountNotFinite()) return kAmountNotFinite;
  return kRecordSound;
}

// Whether runs of whole vouchers hold a live voucher (by its first record)
// with a record that the quick test refuses: the passes test every record
// and look again only where one fails.
inline bool HoldsSuspectLiveVoucher(const uint8_t* bytes, std::size_t records, int chartAccounts) {
  bool more = false, live = false;
  for (std::size_t i = 0; i < records; ++i) {
    const RecordView r(bytes + i * static_cast<std::size_t>(kEntryRecordSize));
    live = more ? live : !r.IsDeleted();
    if (live && r.Suspect(chartAccounts)) return true;
    more = r.HasMoreRecords();
  }
  return false;
}

// The message for the first damaged voucher.
std::string DamageMessage(int32_t offset, RecordView record, RecordFault fault, int chartAccounts);

// The buffer of a pass: whole records, about 128 KiB.
constexpr std::size_t kScanBufferBytes = static_cast<std::size_t>(kEntryRecordSize) * 2979;

// The pass at its root: `layout(const VoucherSpan&)` gets every voucher as
// the file lays it out (deleted ones too), checked, from offset 0, and
// returns false to stop; the last may come cut off by the end of the file
// (complete false). Returns false when the pass stopped at a damaged
// voucher (cursor.damage holds its message). The cursor is rewound before
// and after. `bufferBytes` is the buffer's first size (whole records).
template <class Layout>
bool ScanLayout(EntriesFileCursor& cursor, Layout&& layout, std::size_t bufferBytes = kScanBufferBytes) {
  RewindEntriesFile(cursor);
  cursor.damage.clear();
  if (!cursor.opened || !entriesStream.IsOpen()) return true;
  constexpr std::size_t R = static_cast<std::size_t>(kEntryRecordSize);
  std::vector<uint8_t> buffer(bufferBytes / R > 0 ? bufferBytes / R * R : R);
  const int chart = cursor.chartAccounts;
  const bool checking = chart >= 0;
  const auto span = [&](int64_t bufferAt, std::size_t from, std::size_t end, bool complete) {
    return VoucherSpan{static_cast<int32_t>(bufferAt + static_cast<int64_t>(from)), buffer.data() + from,
                       static_cast<int>((end - from) / R), complete};
  };

  int64_t bufferAt = 0;  // the file offset of buffer[0]
  std::size_t have = 0;  // bytes in the buffer
  std::size_t at = 0;    // where the next voucher begins
  bool endOfFile = false;
  entriesStream.Clear();
  entriesStream.Seek(0);
  for (;;) {
    // The voucher that begins at `at` ends after the first record without
    // the more-records bit.
    std::size_t end = at;
    bool ended = false;
    bool suspect = false;  // a record fails a quick test: CheckRecord says which
    while (end + R <= have) {
      const RecordView r(buffer.data() + end);
      const uint16_t flags = r.Flags();
      suspect |= r.Suspect(chart);
      end += R;
      if (!(flags & kEntryMoreRecords)) {
        ended = true;
        break;
      }
    }
    if (!ended && !endOfFile) {
      // Slide the buffer along the file, keeping the voucher begun; one
      // longer than the buffer makes it grow.
      std::memmove(buffer.data(), buffer.data() + at, have - at);
      bufferAt += static_cast<int64_t>(at);
      have -= at;
      at = 0;
      if (buffer.size() - have < R) buffer.resize(buffer.size() * 2);
      const std::size_t want = buffer.size() - have;
      const std::size_t got = entriesStream.Read(buffer.data() + have, want);
      have += got;
      if (got < want) endOfFile = true;
      continue;
    }
    // When it did not end, its records run into the end of the file (a
    // piece shorter than a record is no record): never posted, not checked.
    if (!ended && end == at) break;
    if (ended && checking && suspect && !(buffer[at + 27] & kEntryDeleted)) {
      for (std::size_t i = at; i < end; i += R) {
        const RecordView r(buffer.data() + i);
        const RecordFault fault = CheckRecord(r, chart);
        if (fault == kRecordSound) continue;
        cursor.damage = DamageMessage(static_cast<int32_t>(bufferAt + static_cast<int64_t>(at)), r, fault, chart);
        RewindEntriesFile(cursor);
        return false;
      }
    }
    const std::size_t from = at;
    at = end;
    // One call, so that the pass's own work is compiled into this loop.
    if (!layout(span(bufferAt, from, end, ended)) || !ended) break;
  }
  RewindEntriesFile(cursor);
  return true;
}

// The records of the whole file in runs of whole vouchers, for a pass that
// carries its state from record to record in one loop rather than voucher
// by voucher: `whole(bytes, records)` gets runs that begin at a voucher's
// first record and end after a record without the more-records bit, in
// file order; `cut(bytes, records)` gets, once at the end, the records of a
// last voucher that runs into the end of the file (none when the file ends
// after a whole voucher; a piece shorter than a record is no record). No
// voucher is checked: the pass does that itself. The cursor is rewound
// before and after.
template <class Whole, class Cut>
void ScanWholeVouchers(EntriesFileCursor& cursor, Whole&& whole, Cut&& cut,
                       std::size_t bufferBytes = kScanBufferBytes) {
  RewindEntriesFile(cursor);
  if (!cursor.opened || !entriesStream.IsOpen()) return;
  constexpr std::size_t R = static_cast<std::size_t>(kEntryRecordSize);
  std::vector<uint8_t> buffer(bufferBytes / R > 0 ? bufferBytes / R * R : R);
  std::size_t have = 0;  // bytes in the buffer, the first of them a voucher's first record
  entriesStream.Clear();
  entriesStream.Seek(0);
  for (;;) {
    if (buffer.size() - have < R) buffer.resize(buffer.size() * 2);  // one voucher fills the buffer
    const std::size_t want = buffer.size() - have;
    const std::size_t got = entriesStream.Read(buffer.data() + have, want);
    have += got;
    const std::size_t records = have / R;
    // The last record without the more-records bit ends the last whole voucher.
    std::size_t wholeRecords = records;
    while (wholeRecords > 0 && (buffer[(wholeRecords - 1) * R + 27] & kEntryMoreRecords)) --wholeRecords;
    const uint8_t* const bytes = buffer.data();
    if (wholeRecords > 0) whole(bytes, wholeRecords);
    if (got < want) {
      if (records > wholeRecords) cut(bytes + wholeRecords * R, records - wholeRecords);
      break;
    }
    // The voucher begun at the end moves to the front; the next read follows it.
    std::memmove(buffer.data(), buffer.data() + wholeRecords * R, have - wholeRecords * R);
    have -= wholeRecords * R;
  }
  RewindEntriesFile(cursor);
}

// The vouchers the readers yield. `each(RecordView)` sees every record in
// file order; `starts(RecordView)` is asked about each live record met
// outside a voucher; `visit(const VoucherSpan&)` gets each voucher it
// starts, complete or cut off by the end of the file (the last one), and
// returns false to stop. Returns false as ScanLayout.
template <class Each, class Starts, class Visit>
bool ScanVouchers(EntriesFileCursor& cursor, Each&& each, Starts&& starts, Visit&& visit,
                  std::size_t bufferBytes = kScanBufferBytes) {
  return ScanLayout(
      cursor,
      [&](const VoucherSpan& v) {
        int first = 0;
        for (int i = 0; i < v.count; ++i) each(v[i]);
        for (; first < v.count; ++first)
          if (!v[first].IsDeleted() && starts(v[first])) break;
        if (first == v.count) return true;
        VoucherSpan started = v;
        started.offset += first * kEntryRecordSize;
        started.bytes += static_cast<std::ptrdiff_t>(first) * kEntryRecordSize;
        started.count -= first;
        return visit(started);
      },
      bufferBytes);
}

template <class Starts, class Visit>
bool ScanVouchers(EntriesFileCursor& cursor, Starts&& starts, Visit&& visit,
                  std::size_t bufferBytes = kScanBufferBytes) {
  return ScanVouchers(
      cursor, [](RecordView) {}, starts, visit, bufferBytes);
}

}  // namespace entries
