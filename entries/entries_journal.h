#pragma once
// The undo journal of the entries file: before vobk rewrites or replaces a
// live voucher it saves, beside "ensif.dat", what it takes to put the file
// back (the voucher's id, the file's size before the change and the
// voucher's records as stored), and removes the journal when the change is
// done. A change cut short by a crash or a failing disk leaves the journal;
// every program that opens the entries file first undoes it, so the voucher
// is there once, old or new.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "platform/dos.h"

namespace entries {

// In the company folder, beside "ensif.dat".
constexpr const char* kEntriesJournalName = "ensif.jnl";

struct EntriesJournal {
  int32_t voucherId = 0;
  int64_t sizeBefore = 0;        // the entries file's size before the change
  std::vector<uint8_t> records;  // the voucher's records as stored, whole records
};

// The journal's bytes: i32 voucher id, i64 size before, u16 record count,
// the records, then the FNV-1a 64 checksum of everything before it.
constexpr std::size_t kJournalHeadSize = 4 + 8 + 2;
constexpr std::size_t kJournalChecksumSize = 8;
std::vector<uint8_t> EncodeEntriesJournal(const EntriesJournal& journal);
// Fails unless the bytes are a whole journal whose checksum holds.
common::Result<EntriesJournal> DecodeEntriesJournal(const std::vector<uint8_t>& bytes);
// A journal that can be undone on an entries file of `fileSize` bytes: its
// id a multiple of 44, its records whole and inside the old size, and the
// file at least that size.
bool JournalFits(const EntriesJournal& journal, int64_t fileSize);

// Saved whole (temporary file, flushed, renamed) in the current folder;
// fails, the entries file untouched, when it cannot be.
common::Result<> SaveEntriesJournal(const EntriesJournal& journal);
// Removes the current folder's journal; a missing journal is no failure.
common::Result<> RemoveEntriesJournal();
// Writes the old records back over the entries file open in `file`, cuts it
// to the old size and syncs it. The journal stays.
bool UndoEntriesJournal(dos::File& file, const EntriesJournal& journal);

// What a program says once when the journal of its company did not fit.
std::string JournalNoticeText(const std::string& company);

// Run by every program before it opens the current folder's entries file:
// a journal that fits is undone and removed; one that does not fit (or
// cannot be read) is removed, and the result is the notice naming the
// company. Empty when there was no journal or it was undone. Fails, in the
// system's words, when the undo or the removal could not be done; the
// program must then not use the entries file.
common::Result<std::string> RecoverEntriesJournal(const std::string& company);

}  // namespace entries
