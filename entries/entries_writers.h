#pragma once
// The writers of the entries file. Each either completes or leaves the
// records around it as they were and returns a refusal that the program
// turns into its exit (a message, a key, status 1).
#include <cstdint>
#include <string>

#include "entries/entries_file.h"
#include "entries/entry_line_list.h"

namespace entries {

struct EntriesWriteResult {
  bool ok = true;
  std::string message;  // the system's text of the refusal
  int32_t offset = -1;  // where the voucher now lies
  explicit operator bool() const { return ok; }
};

// Appends the line at the list's diskCursor as one live record at the end
// of the file (a short tail left by a crash is cut first). The caller moves
// the cursors. False when the record could not be written whole.
bool AppendVoucherLine(EntriesFileCursor& cursor, EntryLineList& list);
// Appends every line of the list as one voucher, flushed. The file's last
// complete voucher ends where it starts: a short tail or an unfinished
// voucher left by a crash is cut first. A failed write cuts the file back
// to where the voucher began.
EntriesWriteResult AppendVoucher(EntriesFileCursor& cursor, EntryLineList& list);
// Writes the list's lines as live records over the voucher at the offset;
// the read position stays. Refused when the offset is not a voucher of
// exactly as many records (live or deleted). Cut short at any byte, the
// place reads as the voucher that was there, as nothing, or as the new one.
EntriesWriteResult OverwriteVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);
// Marks every record of the live voucher at the offset deleted, the first
// one last (cut short, the voucher is whole or gone); refused when the
// offset is no live voucher id.
EntriesWriteResult DeleteVoucherAt(EntriesFileCursor& cursor, int32_t offset);
bool FlushEntriesFile(EntriesFileCursor& cursor);
// Finishes what a crash left half done: the further records of each voucher
// take the deleted bit of its first record, which is what the readers went
// by. Run before a change, so that the other readers (which look at each
// record) agree with the period readers again.
EntriesWriteResult RepairTornVouchers(EntriesFileCursor& cursor);

// Places a new voucher: into the first deleted voucher with as many
// records, else appended at the end; flushed.
EntriesWriteResult PlaceNewVoucher(EntriesFileCursor& cursor, EntryLineList& list);
// Replaces the live voucher at the offset by the list's lines: in place
// when the number of lines is unchanged, else the new voucher is appended
// and flushed before the old one is marked deleted.
EntriesWriteResult ReplaceVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);
// The second way of replacing, whatever the number of lines: the list is
// appended and flushed, then the live voucher at the offset (already
// checked) is marked deleted; when the marking fails the append is cut back.
EntriesWriteResult AppendReplacementFor(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);

// Writes the voucher at the offset into exchangeStream from offset 0 as
// 48-byte lines, through currentEntryLine. Returns 0, or 1 (nothing
// written) when the offset is no live voucher id or the write failed.
int16_t SendVoucherAt(EntriesFileCursor& cursor, int32_t offset);

// Shows a refusal's message, waits for a key, and gives the exit status 1.
int ReportEntriesFailure(const EntriesWriteResult& result);

}  // namespace entries
