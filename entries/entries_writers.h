#pragma once
// The writers of the entries file. Each either completes or leaves the
// records around it as they were and returns a refusal, in the system's
// text, that the program turns into its exit (a message, a key, status 1).
// The writers that place a voucher give the offset where it now lies.
#include <cstdint>
#include <string>

#include "common/result.h"
#include "entries/entries_file.h"
#include "entries/entry_line_list.h"

namespace entries {

// Appends the line at the list's diskCursor as one live record at the end
// of the file (a short tail left by a crash is cut first). The caller moves
// the cursors. Refused when the record could not be written whole.
common::Result<> AppendVoucherLine(EntriesFileCursor& cursor, EntryLineList& list);
// Appends every line of the list as one voucher, flushed. The file's last
// complete voucher ends where it starts: a short tail or an unfinished
// voucher left by a crash is cut first. A failed write cuts the file back
// to where the voucher began.
common::Result<int32_t> AppendVoucher(EntriesFileCursor& cursor, EntryLineList& list);
// Writes the list's lines as live records over the voucher at the offset;
// the read position stays. Refused when the offset is not a voucher of
// exactly as many records (live or deleted). Over a deleted voucher, cut
// short at any byte, the place reads as nothing or as the new voucher; a
// live one is rewritten under the undo journal (entries_journal.h), so that
// after the next program's recovery it reads as the old voucher or the new.
common::Result<int32_t> OverwriteVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);
// Marks every record of the live voucher at the offset deleted, the first
// one last (cut short, the voucher is whole or gone); refused when the
// offset is no live voucher id.
common::Result<> DeleteVoucherAt(EntriesFileCursor& cursor, int32_t offset);
bool FlushEntriesFile(EntriesFileCursor& cursor);
// Finishes what a crash left half done: the further records of each voucher
// take the deleted bit of its first record, which is what the readers went
// by. Run before a change, so that the other readers (which look at each
// record) agree with the period readers again.
common::Result<> RepairTornVouchers(EntriesFileCursor& cursor);

// Places a new voucher: into the first deleted voucher with as many
// records, else appended at the end; flushed.
common::Result<int32_t> PlaceNewVoucher(EntriesFileCursor& cursor, EntryLineList& list);
// Replaces the live voucher at the offset by the list's lines, under the
// undo journal: in place when the number of lines is unchanged, else the
// new voucher is appended and the old one marked deleted. Refused before
// the file changes when the journal cannot be saved; a change that fails
// midway is undone at once, or by the next program when the disk refuses.
common::Result<int32_t> ReplaceVoucherAt(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);
// The second way of replacing, whatever the number of lines: under the
// journal, the list is appended and the live voucher at the offset marked
// deleted.
common::Result<int32_t> AppendReplacementFor(EntriesFileCursor& cursor, EntryLineList& list, int32_t offset);

// Writes the voucher at the offset into exchangeStream from offset 0 as
// 48-byte lines, through currentEntryLine. Refused, nothing written, when
// the offset is no live voucher id; "Error 020: " and the system's text
// when the write failed.
common::Result<> SendVoucherAt(EntriesFileCursor& cursor, int32_t offset);

// Shows a refusal's message, waits for a key, and gives the exit status 1.
int ReportEntriesFailure(const std::string& message);

}  // namespace entries
