#include "entries/entries_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/exits.h"
#include "common/file_names.h"
#include "common/working_dates.h"
#include "entries/entries_scan.h"
#include "platform/con.h"

using namespace common;

namespace entries {

EntriesState entriesState;

namespace {

// Whole records per buffered read: about 64 KiB.
constexpr int64_t kBufferRecords = 1489;

using Date = PackedDate;

bool InPeriodToDate(const Date& d) { return Date::IsNotBefore(d, periodStart) && Date::IsNotAfter(d, currentDate); }

bool InMonth(const Date& d, int16_t month, int16_t year) {
  return d.month == month && d.year == year && Date::IsNotAfter(d, currentDate);
}

// The filter of ReadNextFullEntryOfAnAccount: any type but 0, 2 and 3 is
// the period to date.
bool PassesAccountFilter(const EntryRecord& r, uint8_t type, int16_t month, int16_t year) {
  if (r.IsDeleted()) return false;
  switch (type) {
    case kPeriodAll: return true;
    case kPeriodBefore: return Date::IsBefore(r.date, periodStart);
    case kPeriodMonth: return InMonth(r.date, month, year);
    default: return InPeriodToDate(r.date);
  }
}

bool PassesFullEntryFilter(const EntryRecord& r, uint8_t type) {
  if (r.IsDeleted()) return false;
  switch (type) {
    case kPeriodAll: return true;
    case kPeriodToDate: return InPeriodToDate(r.date);
    case kPeriodCurrentDate: return !Date::Differs(r.date, currentDate);
    default: StopWithMessage("\nCode not written for this period type in readnextfullentry", 1);
  }
}

// Stores a record into the list being loaded. Without memory for a further
// line the voucher cannot be held whole, and its first lines alone would
// pass for it (and could be written back as such): the program ends after
// the out-of-memory message.
void StoreRecordOrStop(EntryLineList& list, const EntryRecord& record) {
  if (!EntryLineList::StoreRecordAtCursor(list, record)) std::exit(1);
}

// Reads past the further records of the voucher whose first record was
// just read; returns the record count; `complete` is false when the end of
// the file cut it off. `visit` sees each record.
template <typename Visit>
int ReadRun(EntriesFileCursor& cursor, bool& complete, Visit visit) {
  int count = 1;
  visit(cursor.record);
  while (cursor.record.HasMoreRecords()) {
    if (!cursor.ReadRecord()) {
      complete = false;
      return count;
    }
    ++count;
    visit(cursor.record);
  }
  complete = true;
  return count;
}

// ReadRun, noting in atEnd whether the end of the file cut the run off.
template <typename Visit>
int SkipRun(EntriesFileCursor& cursor, Visit visit) {
  bool complete = true;
  int count = ReadRun(cursor, complete, visit);
  cursor.atEnd = complete ? 0 : 1;
  return count;
}

// Loads the voucher that starts with the record just read; atEnd as in
// SkipRun. Notes whether a line is on the account (when account >= 0).
bool LoadRunIntoList(EntriesFileCursor& cursor, EntryLineList& list, int account) {
  bool hasAccount = false;
  SkipRun(cursor, [&](const EntryRecord& r) {
    if (r.Account() == account) hasAccount = true;
    StoreRecordOrStop(list, r);
  });
  return hasAccount;
}

int32_t OffsetOfRecordJustRead(const EntriesFileCursor& cursor) {
  return static_cast<int32_t>(cursor.position - kEntryRecordSize);
}

}  // namespace

bool EntriesFileCursor::ReadRecord() {
  int64_t bufferEnd = bufferStart + static_cast<int64_t>(buffer.size());
  if (position < bufferStart || position + kEntryRecordSize > bufferEnd) {
    if (!opened || !entriesStream.IsOpen()) return false;
    buffer.resize(static_cast<std::size_t>(kBufferRecords * kEntryRecordSize));
    entriesStream.Clear();
    entriesStream.Seek(position);
    std::size_t got = entriesStream.Read(buffer.data(), buffer.size());
    entriesStream.Clear();
    buffer.resize(got);
    bufferStart = position;
    if (got < static_cast<std::size_t>(kEntryRecordSize)) return false;
  }
  record = DecodeEntryRecord(buffer.data() + (position - bufferStart));
  position += kEntryRecordSize;
  return true;
}

void EntriesFileCursor::SeekTo(int64_t offset) { position = offset < 0 ? 0 : offset; }

void EntriesFileCursor::DropBuffer() {
  buffer.clear();
  bufferStart = 0;
}

int64_t EntriesFileCursor::RecordCount() const {
  if (!opened || !entriesStream.IsOpen()) return 0;
  int64_t size = entriesStream.Size();
  return size > 0 ? size / kEntryRecordSize : 0;
}

Result<> OpenEntriesFile(EntriesFileCursor& cursor, dos::OpenMode mode) {
  EntryRecord::Create(&cursor.record);
  cursor.atEnd = 0;
  cursor.position = 0;
  cursor.DropBuffer();
  cursor.opened = entriesStream.Open(fileNameTable[kEntriesFile], mode);
  if (!cursor.opened) return Fail("Entries File can't be opened");
  return Done();
}

void ShowEntriesFileFailure(const std::string& message) {
  ShowTextAndWait(message);
  // The failed open's error is not the reason for any later stop.
  errno = 0;
}

EntriesFileCursor* EntriesFileCursor::Create(EntriesFileCursor* storage) {
  EntriesFileCursor* cursor = storage ? storage : new (std::nothrow) EntriesFileCursor;
  if (!cursor) return nullptr;
  if (Result<> opened = OpenEntriesFile(*cursor); !opened) ShowEntriesFileFailure(opened.Message());
  return cursor;
}

void EntriesFileCursor::Destroy(EntriesFileCursor* cursor, int16_t flags) {
  if (!cursor) return;
  entriesStream.Close();
  cursor->opened = false;
  cursor->DropBuffer();
  if (flags & 1) delete cursor;
}

void RewindEntriesFile(EntriesFileCursor& cursor) {
  entriesStream.Clear();
  cursor.SeekTo(0);
  cursor.atEnd = 0;
}

int32_t ReadNextFullEntryOfAnAccount(EntriesFileCursor& cursor, EntryLineList& list, int16_t account,
                                     uint8_t periodType, int16_t month, int16_t year) {
  if (periodType == kPeriodMonth && year == 1)
    StopWithMessage("\nError: YEAR IS NOT PASSED TO ReadNextFullEntryOfAnAccount FOR MONTH", 1);
  entriesStream.Clear();
  con::GotoXY(1, 3);
  for (;;) {
    if (!cursor.ReadRecord()) {
      cursor.atEnd = 1;
      return -1;
    }
    if (!PassesAccountFilter(cursor.record, periodType, month, year)) continue;
    int32_t offset = OffsetOfRecordJustRead(cursor);
    bool hasAccount = LoadRunIntoList(cursor, list, account);
    if (hasAccount) {
      entriesStream.Clear();
      return offset;
    }
    if (cursor.atEnd) return -1;
    EntryLineList::Clear(list);
  }
}

int32_t readnextfullentry(EntriesFileCursor& cursor, EntryLineList& list, uint8_t periodType) {
  entriesStream.Clear();
  EntryLineList::Clear(list);
  for (;;) {
    if (!cursor.ReadRecord()) {
      cursor.atEnd = 1;
      return -1;
    }
    if (!PassesFullEntryFilter(cursor.record, periodType)) continue;
    int32_t offset = OffsetOfRecordJustRead(cursor);
    LoadRunIntoList(cursor, list, -1);
    entriesStream.Clear();
    EntryLineList::RewindEditCursor(list);
    return offset;
  }
}

namespace {

// The offset of the nth (from 0) live voucher whose first record passes
// `takesFirst` and whose run, walked by `takesRun` (which must go to the
// run's end), is taken; -1 when the file ends first.
template <class FirstTest, class RunTest>
int32_t FindNthVoucher(EntriesFileCursor& cursor, int16_t n, FirstTest takesFirst, RunTest takesRun) {
  RewindEntriesFile(cursor);
  int count = 0;
  for (;;) {
    if (!cursor.ReadRecord()) {
      cursor.atEnd = 1;
      return -1;
    }
    if (cursor.record.IsDeleted() || !takesFirst(cursor.record)) continue;
    const int32_t offset = OffsetOfRecordJustRead(cursor);
    if (!takesRun()) {
      if (cursor.atEnd) return -1;
      continue;
    }
    entriesStream.Clear();
    if (count == n) return offset;
    ++count;
  }
}

}  // namespace

int32_t FindNthVoucherOfCurrentDate(EntriesFileCursor& cursor, int16_t n) {
  return FindNthVoucher(
      cursor, n, [](const EntryRecord& r) { return !Date::Differs(r.date, currentDate); },
      [&] {
        SkipRun(cursor, [](const EntryRecord&) {});
        return true;
      });
}

int32_t FindNthVoucherOfAccountInMonth(EntriesFileCursor& cursor, int16_t n, int16_t month, int16_t account,
                                       int16_t year) {
  return FindNthVoucher(
      cursor, n, [&](const EntryRecord& r) { return InMonth(r.date, month, year); },
      [&] {
        bool hasAccount = false;
        SkipRun(cursor, [&](const EntryRecord& r) { hasAccount |= r.Account() == account; });
        return hasAccount;
      });
}

PackedDate FindLatestEntryDate(EntriesFileCursor& cursor, const PackedDate& limit) {
  const uint32_t booksKey = OrderKey(booksStartDate);
  uint32_t latestKey = booksKey;
  const uint32_t limitKey = OrderKey(limit);
  // Every live record, first and further alike (the unfinished last voucher
  // too). The later date is taken by a choice, not a jump.
  const auto later = [limitKey](RecordView r, uint32_t latest) {
    const uint32_t key = r.OrderKey();
    return (!r.IsDeleted() & (key < limitKey) & (key > latest)) ? key : latest;
  };
  // One loop over the records; a live voucher that the damage check may
  // refuse sends the pass to the checked walk, which names the damage.
  bool suspect = false;
  const int chart = cursor.chartAccounts;
  ScanWholeVouchers(
      cursor,
      [&](const uint8_t* bytes, std::size_t records) {
        uint32_t latest = latestKey;
        SuspectTally tally;
        for (const uint8_t* p = bytes; p != bytes + records * kEntryRecordSize; p += kEntryRecordSize) {
          const RecordView r(p);
          tally.Add(r);
          latest = later(r, latest);
        }
        latestKey = latest;
        suspect |= chart >= 0 && tally.Any(chart) && HoldsSuspectLiveVoucher(bytes, records, chart);
      },
      [&](const uint8_t* bytes, std::size_t records) {
        for (std::size_t i = 0; i < records; ++i)
          latestKey = later(RecordView(bytes + i * kEntryRecordSize), latestKey);
      });
  cursor.damage.clear();
  if (suspect) {
    latestKey = booksKey;
    ScanLayout(cursor, [&](const VoucherSpan& v) {
      uint32_t latest = latestKey;
      for (int i = 0; i < v.count; ++i) latest = later(v[i], latest);
      latestKey = latest;
      return true;
    });
  }
  if (latestKey == booksKey) return booksStartDate;
  PackedDate latest;
  latest.year = static_cast<uint16_t>(latestKey >> 17);
  latest.month = static_cast<uint8_t>(latestKey >> 5 & 0xF);
  latest.day = static_cast<uint8_t>(latestKey & 0x1F);
  return latest;
}

uint32_t FindHighestVoucherNumber(EntriesFileCursor& cursor) {
  uint32_t highest = 0;
  // The records of every run read from a live record, to the end of the
  // file for the last one.
  ScanVouchers(
      cursor, [](RecordView) { return true; },
      [&](const VoucherSpan& v) {
        for (int i = 0; i < v.count; ++i) highest = std::max(highest, v[i].VoucherNumber());
        return true;
      });
  return highest;
}

bool CheckEntriesFile(EntriesFileCursor& cursor) {
  return ScanVouchers(
      cursor, [](RecordView) { return false; }, [](const VoucherSpan&) { return true; });
}

std::string DamageMessage(int32_t offset, RecordView record, RecordFault fault, int chartAccounts) {
  std::string what;
  switch (fault) {
    case kAccountBeyondChart:
      what = "Names Account " + std::to_string(record.Account()) + ", Beyond The Chart Of " +
             std::to_string(chartAccounts) + " Accounts";
      break;
    case kMonthOutOfRange: what = "Has Month " + std::to_string(record.Month()) + ", Not 1 To 12"; break;
    default: what = "Has An Amount That Is Not A Number"; break;
  }
  return std::string(fileNameTable[kEntriesFile]) + " Is Damaged: Voucher No. " +
         std::to_string(record.VoucherNumber()) + " At Offset " + std::to_string(offset) + " " + what;
}

void FindFreeVoucherSlot(EntriesFileCursor& cursor, int16_t n, int32_t& offset) {
  RewindEntriesFile(cursor);
  offset = -1;
  // Voucher by voucher: the further records of a live voucher are never a
  // slot, whatever their bits say, or a new voucher would be chained onto
  // the live one's first record.
  while (cursor.ReadRecord()) {
    int32_t start = OffsetOfRecordJustRead(cursor);
    bool allDeleted = true;
    int count = SkipRun(cursor, [&](const EntryRecord& r) { allDeleted &= r.IsDeleted(); });
    if (cursor.atEnd) break;
    if (count == n && allDeleted) {
      offset = start;
      break;
    }
  }
  cursor.atEnd = 0;
  entriesStream.Clear();
}

std::vector<int32_t> FindTornVouchers(EntriesFileCursor& cursor) {
  RewindEntriesFile(cursor);
  std::vector<int32_t> torn;
  while (cursor.ReadRecord()) {
    int32_t start = OffsetOfRecordJustRead(cursor);
    const bool firstDeleted = cursor.record.IsDeleted();
    bool differs = false;
    SkipRun(cursor, [&](const EntryRecord& r) { differs |= r.IsDeleted() != firstDeleted; });
    if (cursor.atEnd) break;
    if (differs) torn.push_back(start);
  }
  RewindEntriesFile(cursor);
  entriesStream.Clear();
  return torn;
}

int16_t LoadVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset) {
  entriesStream.Clear();
  EntryLineList::Clear(list);
  if (offset < 0) return 0;
  cursor.SeekTo(offset);
  if (!cursor.ReadRecord()) return 0;
  bool complete = true;
  int stored = ReadRun(cursor, complete, [&](const EntryRecord& r) { StoreRecordOrStop(list, r); });
  return static_cast<int16_t>(stored > INT16_MAX ? INT16_MAX : stored);
}

VoucherRun InspectVoucherRun(EntriesFileCursor& cursor, int32_t offset) {
  VoucherRun run;
  if (offset < 0 || offset % kEntryRecordSize != 0) return run;
  if (offset > 0) {
    cursor.SeekTo(offset - kEntryRecordSize);
    if (!cursor.ReadRecord() || cursor.record.HasMoreRecords()) return run;
  }
  cursor.SeekTo(offset);
  if (!cursor.ReadRecord()) return run;
  run.firstLive = !cursor.record.IsDeleted();
  bool complete = true;
  run.count = ReadRun(cursor, complete, [&](const EntryRecord& r) {
    run.allDeleted &= r.IsDeleted();
    run.allLive &= !r.IsDeleted();
  });
  run.found = complete;
  return run;
}

Result<> CheckVoucherId(EntriesFileCursor& cursor, int32_t offset) {
  const Failure invalid = Fail("Invalid Voucher Id");
  if (offset / kEntryRecordSize >= cursor.RecordCount()) return invalid;
  VoucherRun run = InspectVoucherRun(cursor, offset);
  if (run.count == 0) return invalid;
  cursor.atEnd = 0;
  entriesStream.Clear();
  if (!run.found || !run.firstLive) return invalid;
  return Done();
}

}  // namespace entries
