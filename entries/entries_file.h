#pragma once
// The entries file "ensif.dat": 44-byte records back to back, a voucher
// being a run of records chained by the more-records bit, its offset (a
// multiple of 44) its identity. Every operation works through the cursor on
// the one stream entriesStream. Reads are buffered: one system call brings
// many records, and a trailing piece shorter than a record is no record.
#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "common/result.h"
#include "entries/entry_line_list.h"
#include "entries/entry_record.h"
#include "entries/period_type.h"
#include "platform/dos.h"

namespace entries {

struct EntriesFileCursor {
  EntryRecord record;
  uint8_t atEnd;

  // Opens entriesStream on "ensif.dat" (read and write, created when
  // missing). A file that cannot be opened shows "Entries File can't be
  // opened" and a key; every read then reaches the end at once.
  static EntriesFileCursor* Create(EntriesFileCursor* storage);
  static void Destroy(EntriesFileCursor* cursor, int16_t flags);

  // The read position, in bytes (a multiple of 44 after whole reads).
  int64_t position = 0;
  // The read buffer: bytes [bufferStart, bufferStart + buffer.size()) of the file.
  std::vector<uint8_t> buffer;
  int64_t bufferStart = 0;
  bool opened = false;
  // The chart's account count, for the damage check of the passes
  // (entries/entries_scan.h); -1: the passes check nothing.
  int chartAccounts = -1;
  // The first damaged voucher the last pass met; empty when none.
  std::string damage;

  // Reads the record at the position into `record`; false at the end (no
  // complete record left).
  bool ReadRecord();
  // Sets the read position; the buffer stays valid when it covers it.
  void SeekTo(int64_t offset);
  // Forgets the buffered bytes (after every write).
  void DropBuffer();
  // The number of whole records in the file.
  int64_t RecordCount() const;
};

// The entries library's program-wide state, one instance; the programs
// name its fields as they always have.
struct EntriesState {
  // The one stream on "ensif.dat".
  dos::File entriesStream;
  // The program's cursor, built at start-up by the programs that read the file.
  EntriesFileCursor entriesFile{};
  // The posting program's buffer through which a voucher is sent.
  EntryLine currentEntryLine{};
};
extern EntriesState entriesState;

inline dos::File& entriesStream = entriesState.entriesStream;
inline EntriesFileCursor& entriesFile = entriesState.entriesFile;
inline EntryLine& currentEntryLine = entriesState.currentEntryLine;

// Opens the file for a cursor built in place (the program's start-up); a
// program that only reads it opens it with dos::OpenMode::Read. A file that
// cannot be opened fails with "Entries File can't be opened", which the
// program shows (ShowEntriesFileFailure); every read then reaches the end
// at once.
common::Result<> OpenEntriesFile(EntriesFileCursor& cursor, dos::OpenMode mode = dos::OpenMode::ReadWriteCreate);
// Shows an open's failure and waits for a key.
void ShowEntriesFileFailure(const std::string& message);

void RewindEntriesFile(EntriesFileCursor& cursor);

// The next voucher from the read position that passes the type and has a
// line on the account; -1 when none. `list` comes in new or cleared.
int32_t ReadNextFullEntryOfAnAccount(EntriesFileCursor& cursor, EntryLineList& list, int16_t account,
                                     uint8_t periodType, int16_t month, int16_t year);
// The next voucher from the read position that passes the type (0, 1 or 4);
// -1 when none. The list is cleared first.
int32_t readnextfullentry(EntriesFileCursor& cursor, EntryLineList& list, uint8_t periodType);

int32_t FindNthVoucherOfCurrentDate(EntriesFileCursor& cursor, int16_t n);
int32_t FindNthVoucherOfAccountInMonth(EntriesFileCursor& cursor, int16_t n, int16_t month, int16_t account,
                                       int16_t year);
// Both are passes of entries/entries_scan.h: one that meets a damaged
// voucher stops there with cursor.damage set.
common::PackedDate FindLatestEntryDate(EntriesFileCursor& cursor, const common::PackedDate& limit);
uint32_t FindHighestVoucherNumber(EntriesFileCursor& cursor);
// Reads the whole file for the damage check alone; false with
// cursor.damage set at the first damaged voucher.
bool CheckEntriesFile(EntriesFileCursor& cursor);
// The first deleted voucher, in file order, of exactly n records; -1 when
// none. Only whole vouchers count, each deleted in every record.
void FindFreeVoucherSlot(EntriesFileCursor& cursor, int16_t n, int32_t& offset);
// The complete vouchers whose further records' deleted bits do not all
// agree with the first record's, as a marking cut short leaves them.
std::vector<int32_t> FindTornVouchers(EntriesFileCursor& cursor);
// The number of records of the voucher at the offset, its lines loaded.
int16_t LoadVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);

// The voucher whose first record lies at the offset. found: the offset is
// a multiple of 44 and the start of a voucher (offset 0 or after a record
// without the more-records bit), and its run is complete before the end of
// the file. count: the records read of it (0 when none was reached).
struct VoucherRun {
  bool found = false;
  int count = 0;
  bool firstLive = false;  // the readers' test: the voucher is live
  bool allDeleted = true;
  bool allLive = true;
};
VoucherRun InspectVoucherRun(EntriesFileCursor& cursor, int32_t offset);

// A voucher id that a request names: a multiple of 44 inside the file, the
// start of a voucher (offset 0 or after a record without the more-records
// bit), live by its first record as the readers have it, and complete
// before the end of the file. Refused with "Invalid Voucher Id" otherwise.
common::Result<> CheckVoucherId(EntriesFileCursor& cursor, int32_t offset);

}  // namespace entries
