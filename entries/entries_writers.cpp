#include "entries/entries_writers.h"

#include <cstdio>
#include <vector>

#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/voucher_requests.h"
#include "entries/entries_journal.h"
#include "platform/dos.h"

using namespace common;

// A loaded voucher travels as its entry lines, one block each.
static_assert(static_cast<std::size_t>(entries::kEntryLineSize) == common::kLineBlockSize);

namespace entries {

namespace {

constexpr const char* kCannotOverwriteEntry = "Can Not Overwrite Entry To Disk";
constexpr const char* kCannotOverwrite = "Can Not Overwrite";
constexpr const char* kCannotWriteEntry = "Can Not Write Entry To Disk";

// The line at the list's diskCursor as a live record, through cursor.record.
void EncodeLiveRecordAtDiskCursor(EntriesFileCursor& cursor, const EntryLineList& list,
                                  uint8_t (&raw)[kEntryRecordSize]) {
  EntryLineList::MakeRecordAtDiskCursor(list, cursor.record);
  cursor.record.flags = static_cast<uint16_t>(cursor.record.flags & ~kEntryDeleted);
  EncodeEntryRecord(cursor.record, raw);
}

// The list's lines as live records, back to back.
std::vector<uint8_t> EncodeListRecords(EntriesFileCursor& cursor, EntryLineList& list) {
  std::vector<uint8_t> bytes;
  EntryLineList::ResetCursors(list);
  while (!EntryLineList::IsDiskCursorAtEnd(list)) {
    uint8_t raw[kEntryRecordSize];
    EncodeLiveRecordAtDiskCursor(cursor, list, raw);
    bytes.insert(bytes.end(), raw, raw + kEntryRecordSize);
    EntryLineList::AdvanceDiskCursor(list);
  }
  return bytes;
}

bool WriteAt(EntriesFileCursor& cursor, int64_t offset, const void* data, std::size_t n) {
  cursor.DropBuffer();
  entriesStream.Clear();
  if (!entriesStream.Seek(offset)) return false;
  bool written = entriesStream.Write(data, n);
  entriesStream.Clear();
  return written;
}

// Cuts the file back to the size it had before a failed append.
void CutBackTo(EntriesFileCursor& cursor, int64_t size) {
  cursor.DropBuffer();
  entriesStream.Clear();
  entriesStream.Truncate(size);
  entriesStream.Clear();
}

bool ReadRaw(int64_t offset, std::vector<uint8_t>& bytes) {
  entriesStream.Clear();
  if (!entriesStream.Seek(offset)) return false;
  std::size_t got = entriesStream.Read(bytes.data(), bytes.size());
  entriesStream.Clear();
  return got == bytes.size();
}

// Sets or clears the deleted bit of every record in the bytes.
void SetDeletedBits(std::vector<uint8_t>& raw, bool deleted) {
  for (std::size_t at = kEntryTextSize; at < raw.size(); at += kEntryRecordSize) {
    if (deleted) raw[at] |= kEntryDeleted;
    else raw[at] &= static_cast<uint8_t>(~kEntryDeleted);
  }
}

// The records after the first, at offset + 44, flushed. A write cut short
// anywhere in them leaves each record old or new: only records whose first
// record decides nothing are written here.
bool WriteTailAndFlush(EntriesFileCursor& cursor, int32_t offset, const std::vector<uint8_t>& raw) {
  if (raw.size() <= static_cast<std::size_t>(kEntryRecordSize)) return true;
  return WriteAt(cursor, offset + kEntryRecordSize, raw.data() + kEntryRecordSize, raw.size() - kEntryRecordSize) &&
         FlushEntriesFile(cursor);
}

// The byte of the first record that holds its deleted bit, alone, flushed:
// one byte is written whole or not at all, so the voucher turns at once.
bool WriteFirstFlagByteAndFlush(EntriesFileCursor& cursor, int32_t offset, const std::vector<uint8_t>& raw) {
  return WriteAt(cursor, offset + kEntryTextSize, raw.data() + kEntryTextSize, 1) && FlushEntriesFile(cursor);
}

// The readers take a voucher as live by its first record and then read its
// whole chain, whatever the further records' bits say. So a voucher is
// marked deleted from its further records to its first, and the marking
// can stop anywhere with the voucher whole or gone. `raw` holds the
// voucher's records as stored; on failure they are put back.
bool MarkVoucherDeleted(EntriesFileCursor& cursor, int32_t offset, const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> marked = raw;
  SetDeletedBits(marked, true);
  if (WriteTailAndFlush(cursor, offset, marked) && WriteFirstFlagByteAndFlush(cursor, offset, marked)) return true;
  WriteAt(cursor, offset, raw.data(), raw.size());
  FlushEntriesFile(cursor);
  return false;
}

// Writes a voucher over a deleted one of as many records (so the chain bits
// stay as they are): first every record with its new content but still
// deleted, then the first record's bit alone, which makes the whole voucher
// live at once, then the further records' bits. Cut short anywhere, the
// place reads as the deleted voucher or as the new one. On failure the
// place is deleted again where the disk lets it, further records first.
bool FillDeletedVoucher(EntriesFileCursor& cursor, int32_t offset, const std::vector<uint8_t>& live) {
  std::vector<uint8_t> staged = live;
  SetDeletedBits(staged, true);
  if (WriteAt(cursor, offset, staged.data(), staged.size()) && FlushEntriesFile(cursor) &&
      WriteFirstFlagByteAndFlush(cursor, offset, live)) {
    if (WriteTailAndFlush(cursor, offset, live)) return true;
    if (WriteTailAndFlush(cursor, offset, staged)) WriteFirstFlagByteAndFlush(cursor, offset, staged);
  }
  return false;
}

// Cuts what a crash may have left at the end: a piece shorter than a
// record, and, when `unfinished` is set, the records of a voucher whose
// chain runs into the end of the file. Returns the new size, -1 on failure.
int64_t CutCrashTail(EntriesFileCursor& cursor, bool unfinished) {
  if (!cursor.opened || !entriesStream.IsOpen()) return -1;
  int64_t size = entriesStream.Size();
  if (size < 0) return -1;
  int64_t records = size / kEntryRecordSize;
  if (unfinished) {
    std::vector<uint8_t> raw(kEntryRecordSize);
    while (records > 0) {
      if (!ReadRaw((records - 1) * kEntryRecordSize, raw)) return -1;
      if (!DecodeEntryRecord(raw.data()).HasMoreRecords()) break;
      --records;
    }
  }
  int64_t keep = records * kEntryRecordSize;
  if (keep != size) {
    cursor.DropBuffer();
    if (!entriesStream.Truncate(keep)) return -1;
  }
  return keep;
}

// Changes the live voucher at the offset (already checked) under the undo
// journal: rewritten in place when `inPlace`, else the list appended and
// the old voucher marked deleted. No order of writes in the file alone can
// switch between two versions of a voucher, so the journal, saved whole
// before the first write, lets the next program put the file back; it goes
// when the change is done. On failure the change is undone at once where
// the disk lets it, else the journal stays for the next run.
Result<int32_t> ChangeLiveVoucher(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset, bool inPlace) {
  const char* refusal = inPlace ? kCannotOverwriteEntry : kCannotWriteEntry;
  const int64_t size = CutCrashTail(cursor, true);
  if (size < 0 || size > INT32_MAX - kEntryRecordSize * 256) return Fail(refusal);
  const int count = InspectVoucherRun(cursor, offset).count;
  EntriesJournal journal{offset, size, std::vector<uint8_t>(static_cast<std::size_t>(count) * kEntryRecordSize)};
  if (count == 0 || !ReadRaw(offset, journal.records)) return Fail(refusal);
  ORVANTA_TRY(SaveEntriesJournal(journal));
  const std::vector<uint8_t> bytes = EncodeListRecords(cursor, list);
  bool changed = false;
  if (inPlace) {
    changed = WriteAt(cursor, offset, bytes.data(), bytes.size()) && FlushEntriesFile(cursor);
  } else {
    std::vector<uint8_t> marked = journal.records;
    SetDeletedBits(marked, true);
    changed = WriteAt(cursor, size, bytes.data(), bytes.size()) && FlushEntriesFile(cursor) &&
              WriteAt(cursor, offset, marked.data(), marked.size()) && FlushEntriesFile(cursor);
  }
  cursor.DropBuffer();
  if (changed && RemoveEntriesJournal()) return inPlace ? offset : static_cast<int32_t>(size);
  if (UndoEntriesJournal(entriesStream, journal)) static_cast<void>(RemoveEntriesJournal());
  cursor.DropBuffer();
  return Fail(refusal);
}

}  // namespace

Result<> AppendVoucherLine(EntriesFileCursor& cursor, EntryLineList& list) {
  RewindEntriesFile(cursor);
  int64_t end = CutCrashTail(cursor, false);
  if (end < 0 || EntryLineList::IsDiskCursorAtEnd(list)) return Fail(kCannotWriteEntry);
  uint8_t raw[kEntryRecordSize];
  EncodeLiveRecordAtDiskCursor(cursor, list, raw);
  if (WriteAt(cursor, end, raw, sizeof raw)) return Done();
  // A record is written whole or not at all.
  CutBackTo(cursor, end);
  return Fail(kCannotWriteEntry);
}

Result<int32_t> AppendVoucher(EntriesFileCursor& cursor, EntryLineList& list) {
  RewindEntriesFile(cursor);
  int64_t start = CutCrashTail(cursor, true);
  if (start < 0) return Fail(kCannotWriteEntry);
  if (start > INT32_MAX - kEntryRecordSize * 256) return Fail(kCannotWriteEntry);
  std::vector<uint8_t> bytes = EncodeListRecords(cursor, list);
  if (!WriteAt(cursor, start, bytes.data(), bytes.size()) || !FlushEntriesFile(cursor)) {
    CutBackTo(cursor, start);
    FlushEntriesFile(cursor);
    return Fail(kCannotWriteEntry);
  }
  return static_cast<int32_t>(start);
}

Result<int32_t> OverwriteVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset) {
  int64_t readPosition = cursor.position;
  entriesStream.Clear();
  VoucherRun run = InspectVoucherRun(cursor, offset);
  cursor.SeekTo(readPosition);
  // Only a whole voucher of as many records may be written over: anything
  // else would run into the records of its neighbours.
  if (!run.found || run.count != list.Count()) return Fail(kCannotOverwriteEntry);
  // A live voucher is rewritten under the undo journal.
  if (run.firstLive) {
    Result<int32_t> rewritten = ChangeLiveVoucher(cursor, list, offset, true);
    cursor.SeekTo(readPosition);
    return rewritten;
  }
  std::vector<uint8_t> bytes = EncodeListRecords(cursor, list);
  const bool filled = FillDeletedVoucher(cursor, offset, bytes);
  cursor.SeekTo(readPosition);
  if (!filled) return Fail(kCannotOverwriteEntry);
  return offset;
}

Result<> DeleteVoucherAt(EntriesFileCursor& cursor, int32_t offset) {
  RewindEntriesFile(cursor);
  if (!CheckVoucherId(cursor, offset)) return Fail(kCannotOverwrite);
  int count = InspectVoucherRun(cursor, offset).count;
  std::vector<uint8_t> raw(static_cast<std::size_t>(count) * kEntryRecordSize);
  if (!ReadRaw(offset, raw)) return Fail(kCannotOverwrite);
  // Only bit 0 changes: every other byte of the records stays as stored.
  if (!MarkVoucherDeleted(cursor, offset, raw)) return Fail(kCannotOverwrite);
  return Done();
}

bool FlushEntriesFile(EntriesFileCursor&) {
  bool flushed = entriesStream.Flush();
  entriesStream.Clear();
  return flushed;
}

Result<> RepairTornVouchers(EntriesFileCursor& cursor) {
  for (int32_t offset : FindTornVouchers(cursor)) {
    int count = InspectVoucherRun(cursor, offset).count;
    std::vector<uint8_t> raw(static_cast<std::size_t>(count) * kEntryRecordSize);
    if (count == 0 || !ReadRaw(offset, raw)) return Fail(kCannotOverwrite);
    SetDeletedBits(raw, (raw[kEntryTextSize] & kEntryDeleted) != 0);
    if (!WriteTailAndFlush(cursor, offset, raw)) return Fail(kCannotOverwrite);
  }
  RewindEntriesFile(cursor);
  return Done();
}

Result<int32_t> PlaceNewVoucher(EntriesFileCursor& cursor, EntryLineList& list) {
  int32_t slot = -1;
  FindFreeVoucherSlot(cursor, static_cast<int16_t>(list.Count()), slot);
  if (slot < 0) return AppendVoucher(cursor, list);
  Result<int32_t> result = OverwriteVoucherAt(cursor, list, slot);
  if (result && !FlushEntriesFile(cursor)) return Fail(kCannotOverwriteEntry);
  return result;
}

Result<int32_t> ReplaceVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset) {
  RewindEntriesFile(cursor);
  ORVANTA_TRY(CheckVoucherId(cursor, offset));
  return ChangeLiveVoucher(cursor, list, offset, InspectVoucherRun(cursor, offset).count == list.Count());
}

Result<int32_t> AppendReplacementFor(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset) {
  RewindEntriesFile(cursor);
  ORVANTA_TRY(CheckVoucherId(cursor, offset));
  return ChangeLiveVoucher(cursor, list, offset, false);
}

Result<> SendVoucherAt(EntriesFileCursor& cursor, int32_t offset) {
  ORVANTA_TRY(CheckVoucherId(cursor, offset));
  EntryLineList list;
  LoadVoucherAt(cursor, list, offset);
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  EntryLineList::ResetCursors(list);
  LoadedVoucherReply reply;
  while (!EntryLineList::IsDiskCursorAtEnd(list)) {
    EntryLineList::LoadAtCursor(list, currentEntryLine);
    LineBlock& block = reply.lines.emplace_back();
    EncodeEntryLine(currentEntryLine, false, block.data());
    EntryLineList::AdvanceEditCursor(list);
    EntryLineList::AdvanceDiskCursor(list);
  }
  currentEntryLine.next = nullptr;
  ByteWriter out;
  EncodeLoadedVoucherReply(out, reply);
  if (!WriteExchangeBytes(out.Data())) return Fail(std::string("Error 020: ") + dos::LastErrorText());
  return Done();
}

int ReportEntriesFailure(const std::string& message) {
  ShowTextAndWait(message);
  return 1;
}

}  // namespace entries
