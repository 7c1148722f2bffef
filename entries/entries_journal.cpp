/*
 * Turns a voucher's old records into a checksummed journal and, from that journal, puts the
 * entries file back as it was. Saving refuses empty, partial or oversized record sets before it
 * encodes and writes the bytes. Recovery decodes them, tests the result against the actual file
 * size, writes the old records back and only then removes the journal. A failure before that
 * removal leaves the journal in place, so a later run can repeat the undo.
 */
#include "entries/entries_journal.h"

#include <cerrno>

#include "common/byte_codec.h"
#include "common/file_names.h"
#include "entries/entry_record.h"

using namespace common;

namespace entries {

namespace {

// The journal's head holds at most this many records (its u16 count).
constexpr std::size_t kMostJournalRecords = 0xFFFF;
static_assert(kJournalHeadSize == sizeof(int32_t) + sizeof(int64_t) + sizeof(uint16_t));
static_assert(kJournalChecksumSize == sizeof(uint64_t));

uint64_t Fnv1a64(const uint8_t* data, std::size_t n) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < n; ++i) {
    hash ^= data[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

std::vector<uint8_t> EncodeEntriesJournal(const EntriesJournal& journal) {
  ByteWriter out;
  out.I32(journal.voucherId);
  out.U64(static_cast<uint64_t>(journal.sizeBefore));
  // The cast keeps only the low 16 bits, so the caller must hold the count to 65535, as
  // SaveEntriesJournal does.
  out.U16(static_cast<uint16_t>(journal.records.size() / kEntryRecordSize));
  out.Bytes(journal.records.data(), journal.records.size());
  // Hashed before the sum is appended, so it covers head and records but not itself.
  out.U64(Fnv1a64(out.Data().data(), out.Size()));
  return out.Data();
}

Result<EntriesJournal> DecodeEntriesJournal(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kJournalHeadSize + kJournalChecksumSize) return Fail("journal cut short");
  ByteReader in(bytes);
  EntriesJournal journal;
  journal.voucherId = in.I32();
  journal.sizeBefore = static_cast<int64_t>(in.U64());
  const std::size_t count = in.U16();
  const std::size_t body = kJournalHeadSize + count * kEntryRecordSize;
  // An exact match also keeps the copy below inside the bytes: two records give a body of 14 + 88
  // = 102 and a journal of 110.
  if (bytes.size() != body + kJournalChecksumSize) return Fail("journal of the wrong size");
  journal.records.assign(bytes.begin() + kJournalHeadSize, bytes.begin() + static_cast<std::ptrdiff_t>(body));
  ByteReader tail(bytes.data() + body, kJournalChecksumSize);
  if (tail.U64() != Fnv1a64(bytes.data(), body)) return Fail("journal checksum does not hold");
  return journal;
}

// With id 88 and two records the voucher ends at 176, so sizeBefore must be at least 176. The sum
// is taken in 64 bits, so an id near the int32 limit cannot overflow it.
bool JournalFits(const EntriesJournal& journal, int64_t fileSize) {
  const int64_t id = journal.voucherId;
  const int64_t records = static_cast<int64_t>(journal.records.size());
  return id >= 0 && id % kEntryRecordSize == 0 && records > 0 && records % kEntryRecordSize == 0 &&
         id + records <= journal.sizeBefore && fileSize >= journal.sizeBefore;
}

Result<> SaveEntriesJournal(const EntriesJournal& journal) {
  if (journal.records.empty() || journal.records.size() % kEntryRecordSize != 0 ||
      journal.records.size() / kEntryRecordSize > kMostJournalRecords)
    return Fail("Can Not Save The Undo Journal");
  const std::vector<uint8_t> bytes = EncodeEntriesJournal(journal);
  if (!dos::WriteFileAtomically(kEntriesJournalName, bytes.data(), bytes.size()))
    return Fail(std::string("Can Not Save The Undo Journal: ") + dos::LastErrorText());
  return Done();
}

Result<> RemoveEntriesJournal() {
  if (dos::RemoveFile(kEntriesJournalName) != 0 && errno != ENOENT)
    return Fail(std::string("Can Not Remove The Undo Journal: ") + dos::LastErrorText());
  // A missing journal leaves ENOENT behind, which a later error text could otherwise pick up.
  errno = 0;
  return Done();
}

bool UndoEntriesJournal(dos::File& file, const EntriesJournal& journal) {
  file.Clear();
  // The chain stops at the first failing step, so the file is cut only after the old records are
  // written. A repeat writes the same bytes and sets the same size.
  bool undone = file.Seek(journal.voucherId) && file.Write(journal.records.data(), journal.records.size()) &&
                file.Truncate(journal.sizeBefore) && file.Flush();
  file.Clear();
  return undone;
}

std::string JournalNoticeText(const std::string& company) {
  return "Unfinished Change Of Company " + company + " Could Not Be Undone: Removed";
}

Result<std::string> RecoverEntriesJournal(const std::string& company) {
  if (!dos::Exists(kEntriesJournalName)) return std::string();
  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(kEntriesJournalName, bytes))
    return Fail(std::string("Can Not Read The Undo Journal: ") + dos::LastErrorText());
  const Result<EntriesJournal> journal = DecodeEntriesJournal(bytes);
  dos::File entries;
  const bool opened = entries.Open(fileNameTable[kEntriesFile], dos::OpenMode::ReadWrite);
  // An entries file that is there but cannot be opened keeps its journal.
  if (!opened && entries.LastError() != ENOENT)
    return Fail(std::string("Can Not Undo The Unfinished Change: ") + dos::ErrorText(entries.LastError()));
  // A missing file gets -1 and fails the test below, so its journal is removed with the notice.
  const int64_t size = opened ? entries.Size() : -1;
  if (journal && opened && size >= 0 && JournalFits(*journal, size)) {
    if (!UndoEntriesJournal(entries, *journal))
      return Fail(std::string("Can Not Undo The Unfinished Change: ") + dos::ErrorText(entries.LastError()));
    entries.Close();
    ORVANTA_TRY(RemoveEntriesJournal());
    return std::string();
  }
  // A journal that names no place in this file would write over other
  // vouchers: it goes, and the program says so.
  entries.Close();
  ORVANTA_TRY(RemoveEntriesJournal());
  return JournalNoticeText(company);
}

}  // namespace entries
