/*
 * Supplies a small entries file with known vouchers, the requests that change it, and the checks
 * that decide what state a run left it in. Vouchers are compared as text signatures: the expected
 * ones are encoded and decoded again, the actual ones come from the period reader, and both lists
 * are sorted. PrepareBook lays out the files before a run, RunVobkTraced records the writes to the
 * entries file, and ApplyWritePrefix replays part of them to build the file as a cut at that
 * moment leaves it. CheckBook and ClassifyBook judge the folder afterwards.
 */
#include "tests/crash/vobk_book.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/byte_codec.h"
#include "entries/entries_file.h"
#include "entries/entries_journal.h"
#include "entries/entry_line.h"
#include "tests/support/temp_folder.h"

using namespace common;
using namespace entries;

namespace crashtest {

namespace {

using fixture::Date;
using fixture::VoucherLineSpec;

VoucherLineSpec Dr(int account, double amount) { return {false, account, amount, "Dr line"}; }
VoucherLineSpec Cr(int account, double amount) { return {true, account, amount, "Cr line"}; }

const PackedDate kDay = Date(10, 6, 2003);

// Live, deleted, live (the one commands 12, 13 and 5 change), live.
const VoucherSpec kFirst{kDay, 1, {Dr(0, 100), Cr(2, 100)}};
// Three lines, the same as kPosted, so its freed place can hold that voucher exactly.
const VoucherSpec kFreed{kDay, 2, {Dr(1, 7), Dr(3, 8), Cr(4, 15)}, true};
// Its records start after the two lines of kFirst and the three of kFreed, at (2 + 3) * 44 = 220,
// the value of kTargetId. A line added to either of those moves it.
const VoucherSpec kTarget{kDay, 3, {Dr(3, 60), Dr(4, 40.25), Cr(0, 100.25)}};
const VoucherSpec kLast{kDay, 4, {Dr(2, 5.5), Cr(1, 5.5)}};
constexpr int32_t kTargetId = (2 + 3) * 44;

const VoucherSpec kPosted{kDay, 5, {Dr(1, 30), Dr(3, 20.5), Cr(2, 50.5)}};
const VoucherSpec kRewritten{kDay, 3, {Dr(4, 70), Dr(3, 30), Cr(1, 100)}};
// Four lines against the three of kTarget, so it cannot fit in the old place as kRewritten does.
// The debits and credits must be equal, as CheckBook compares the totals: 10 + 20 + 30 = 60.
const VoucherSpec kReplacement{kDay, 3, {Dr(3, 10), Dr(4, 20), Dr(1, 30), Cr(0, 60)}};
const VoucherSpec kNext{kDay, 9, {Dr(4, 1.5), Dr(0, 2.25), Cr(3, 3.75)}};

void WriteLines(ByteWriter& out, const VoucherSpec& voucher) {
  for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
    const VoucherLineSpec& given = voucher.lines[i];
    EntryLine line{};
    std::strncpy(line.text, given.text.c_str(), sizeof line.text - 1);
    line.date = voucher.date;
    line.SetCredit(given.credit);
    line.SetAccount(given.account);
    line.amount = given.amount;
    line.voucherNumber = voucher.number;
    uint8_t bytes[kEntryLineSize];
    // The flag is true for all lines but the last: three lines give true, true, false.
    EncodeEntryLine(line, i + 1 < voucher.lines.size(), bytes);
    out.Bytes(bytes, sizeof bytes);
  }
}

std::vector<uint8_t> PostRequest(const VoucherSpec& voucher, const std::string& narration = "Crash test") {
  ByteWriter out;
  WriteLines(out, voucher);
  out.TextSlot(narration.c_str(), 200);
  return out.Data();
}

std::vector<uint8_t> IdRequest(int32_t id, const VoucherSpec& voucher) {
  ByteWriter out;
  out.I32(id);
  WriteLines(out, voucher);
  return out.Data();
}

// A voucher as the readers give it: its records without the deleted bit,
// texts up to their NUL.
std::string Signature(const std::vector<EntryRecord>& records) {
  std::string s;
  for (const EntryRecord& r : records) {
    char line[160];
    uint64_t amountBits = 0;
    // Amounts are compared by their bits, so a difference too small to print still shows.
    std::memcpy(&amountBits, &r.amount, sizeof amountBits);
    std::snprintf(line, sizeof line, "[%.*s|%04x|%d-%d-%d|%016llx|%u]",
                  static_cast<int>(strnlen(r.text, sizeof r.text)), r.text, r.flags & ~kEntryDeleted & 0xFFFF,
                  r.date.day, r.date.month, r.date.year, static_cast<unsigned long long>(amountBits), r.voucherNumber);
    s += line;
  }
  return s;
}

std::string Signature(const VoucherSpec& voucher) {
  VoucherSpec live = voucher;
  live.deleted = false;
  // The round trip through the file format gives the expected records the same cuts and field
  // widths as those read from disk.
  return Signature(fixture::DecodeEntriesFile(fixture::EntriesFileBytes({live})));
}

std::vector<std::string> Signatures(const std::vector<VoucherSpec>& vouchers) {
  std::vector<std::string> all;
  for (const VoucherSpec& v : vouchers) all.push_back(Signature(v));
  // Sorting makes the comparison independent of where a voucher sits in the file, while duplicates
  // still count.
  std::sort(all.begin(), all.end());
  return all;
}

// Every voucher the period reader yields, as records.
std::vector<std::vector<EntryRecord>> ReadVouchers(const std::string& folder) {
  // No path is passed to OpenEntriesFile; the folder to read is chosen by the current directory.
  fixture::ScopedCurrentDirectory here(folder);
  std::vector<std::vector<EntryRecord>> vouchers;
  static_cast<void>(OpenEntriesFile(entriesFile));
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  for (;;) {
    const int32_t offset = readnextfullentry(entriesFile, list, 0);
    if (offset < 0 || entriesFile.atEnd) break;
    std::vector<EntryRecord> records;
    EntryLineList::ResetCursors(list);
    while (!EntryLineList::IsDiskCursorAtEnd(list)) {
      EntryRecord record{};
      EntryLineList::MakeRecordAtDiskCursor(list, record);
      records.push_back(record);
      EntryLineList::AdvanceDiskCursor(list);
    }
    vouchers.push_back(records);
  }
  EntriesFileCursor::Destroy(&entriesFile, 0);
  return vouchers;
}

std::string Describe(const std::vector<std::string>& signatures) {
  std::string text;
  for (const std::string& s : signatures) text += "\n  " + s;
  return text;
}

}  // namespace

// Outcomes are listed with the old state first and the new one last; ClassifyBook takes front and
// back by that order. A posting has no old voucher and a deletion no new one, so those outcomes
// are empty.
std::vector<BookCommand> BookCommands() {
  const std::vector<VoucherSpec> others = {kFirst, kLast};
  const std::vector<VoucherSpec> withTarget = {kFirst, kTarget, kLast};
  ByteWriter deletion;
  deletion.I16(0);
  deletion.I32(kTargetId);
  return {
      {"PostIntoAFreedPlace", 11, PostRequest(kPosted), withTarget, {{}, {kPosted}}},
      {"RewriteInPlace", 12, IdRequest(kTargetId, kRewritten), others, {{kTarget}, {kRewritten}}, true},
      {"Replace", 13, IdRequest(kTargetId, kReplacement), others, {{kTarget}, {kReplacement}}, true},
      {"Delete", 5, deletion.Data(), others, {{kTarget}, {}}},
  };
}

std::vector<uint8_t> BookEntries() { return fixture::EntriesFileBytes({kFirst, kFreed, kTarget, kLast}); }

void PrepareBook(const fixture::CompanyFolder& folder, const BookCommand& command) {
  fixture::GlbContents glb;
  glb.commandCode = command.command;
  glb.accountNames = {"Cash", "P&L A/C", "Sales", "Bank", "Rent"};
  folder.WriteGlbFile(glb);
  folder.WriteRequest(command.request);
  folder.WriteFile("ensif.dat", BookEntries());
}

std::vector<uint8_t> PostingRequestWith(const std::string& narration) { return PostRequest(kPosted, narration); }

std::vector<uint8_t> NextPostingRequest() { return PostRequest(kNext); }
VoucherSpec NextPosting() { return kNext; }

std::string CheckBook(const std::string& folder, const BookCommand& command, const std::vector<VoucherSpec>& added) {
  const std::vector<std::vector<EntryRecord>> read = ReadVouchers(folder);
  std::vector<std::string> found;
  int64_t debits = 0, credits = 0;
  for (const auto& records : read) {
    found.push_back(Signature(records));
    // Summed in whole hundredths, as adding doubles could leave a tiny difference: 60 and 40.25
    // become 6000 and 4025, against 10025 on the credit side.
    for (const EntryRecord& r : records) (r.IsCredit() ? credits : debits) += std::llround(r.amount * 100);
  }
  std::sort(found.begin(), found.end());
  bool matched = false;
  for (const auto& outcome : command.outcomes) {
    std::vector<VoucherSpec> expected = command.untouched;
    expected.insert(expected.end(), outcome.begin(), outcome.end());
    expected.insert(expected.end(), added.begin(), added.end());
    if (Signatures(expected) == found) matched = true;
  }
  if (!matched) return "the vouchers read are no whole state of the book:" + Describe(found);
  if (debits != credits)
    return "the trial balance does not tie: debits " + std::to_string(debits) + ", credits " + std::to_string(credits);
  return {};
}

BookOutcome ClassifyBook(const std::string& folder, const BookCommand& command) {
  std::vector<std::string> found;
  for (const auto& records : ReadVouchers(folder)) found.push_back(Signature(records));
  for (const std::string& kept : Signatures(command.untouched)) {
    auto at = std::find(found.begin(), found.end(), kept);
    if (at == found.end()) return BookOutcome::Other;
    // Removes one copy only, so an untouched voucher that appears twice leaves its second copy
    // among the rest.
    found.erase(at);
  }
  std::sort(found.begin(), found.end());
  const std::vector<std::string> old = Signatures(command.outcomes.front());
  const std::vector<std::string> done = Signatures(command.outcomes.back());
  // The order matters. After a finished deletion nothing is left, which must be New, and before a
  // posting nothing is there, which must be Old; Lost is for an empty rest that neither explains.
  if (found == done) return BookOutcome::New;
  if (found == old) return BookOutcome::Old;
  if (found.empty()) return BookOutcome::Lost;
  const bool repeated = std::adjacent_find(found.begin(), found.end()) != found.end();
  std::vector<std::string> both = old;
  both.insert(both.end(), done.begin(), done.end());
  std::sort(both.begin(), both.end());
  // Twice covers a voucher present two times and also the old one beside its changed form, such as
  // kTarget with kReplacement.
  return repeated || found == both ? BookOutcome::Twice : BookOutcome::Other;
}

std::string OutcomeTally::Text() const {
  return "old " + std::to_string(Of(BookOutcome::Old)) + ", new " + std::to_string(Of(BookOutcome::New)) + ", lost " +
         std::to_string(Of(BookOutcome::Lost)) + ", twice " + std::to_string(Of(BookOutcome::Twice)) + ", other " +
         std::to_string(Of(BookOutcome::Other));
}

std::vector<uint8_t> BookJournal() {
  const std::vector<uint8_t> book = BookEntries();
  EntriesJournal journal;
  journal.voucherId = kTargetId;
  journal.sizeBefore = static_cast<int64_t>(book.size());
  const auto first = book.begin() + kTargetId;
  // The three records of kTarget, taken from byte 220 of the unchanged book, so that id, size and
  // records describe the same state.
  journal.records.assign(first, first + static_cast<std::ptrdiff_t>(kTarget.lines.size() * kEntryRecordSize));
  return EncodeEntriesJournal(journal);
}

Launch NextProgramIn(const fixture::CompanyFolder& folder, int trial) {
  const bool query = trial % 2 == 1;
  fixture::GlbContents glb;
  glb.commandCode = query ? 1 : 3;
  glb.accountNames = {"Cash", "P&L A/C", "Sales", "Bank", "Rent"};
  folder.WriteGlbFile(glb);
  folder.WriteRequest({});
  if (!query) return {folder.Path(), "vobk.dat", {}, {}};
  // The list ends at the first key.
  folder.WriteText(".query-script", "key Esc\n");
  return {folder.Path(), "query.dat", {{"ORVANTA_SCRIPT", folder / ".query-script"}}, {}};
}

PointFilter FolderChanges(const std::string& folder) { return {folder, kFileChanges, {}, false}; }

Launch VobkIn(const std::string& folder) { return {folder, "vobk.dat", {}, {}}; }

TracedRun RunVobkTraced(const std::string& folder, const KillAt& kill) {
  return RunTraced(VobkIn(folder), {folder, kWriteCall | kTruncateCall, "ensif.dat", true}, kill);
}

int64_t WriteSequenceBytes(const std::vector<WritePoint>& writes) {
  int64_t total = 0;
  // A truncation counts as one step, since it is applied whole or not at all: a write of 132 bytes
  // and a truncation make 133.
  for (const WritePoint& w : writes) total += w.kind == kTruncateCall ? 1 : static_cast<int64_t>(w.data.size());
  return total;
}

// `prefix` is in the units of WriteSequenceBytes. Two writes of 10 and 5 bytes with `prefix` 12
// apply the first whole and 2 bytes of the second; 0 returns `start` unchanged.
std::vector<uint8_t> ApplyWritePrefix(const std::vector<uint8_t>& start, const std::vector<WritePoint>& writes,
                                      int64_t prefix) {
  std::vector<uint8_t> file = start;
  for (const WritePoint& w : writes) {
    if (prefix <= 0) break;
    if (w.kind == kTruncateCall) {
      file.resize(static_cast<std::size_t>(w.offset));
      --prefix;
      continue;
    }
    const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(prefix, static_cast<int64_t>(w.data.size())));
    const std::size_t at = static_cast<std::size_t>(w.offset);
    // Growth is filled with zeros, as a file reads where it was extended past its end.
    if (file.size() < at + n) file.resize(at + n);
    std::copy(w.data.begin(), w.data.begin() + static_cast<std::ptrdiff_t>(n),
              file.begin() + static_cast<std::ptrdiff_t>(at));
    prefix -= static_cast<int64_t>(n);
  }
  return file;
}

}  // namespace crashtest
