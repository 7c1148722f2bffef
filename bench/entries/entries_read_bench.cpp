// Reads an entries file of many vouchers (default 1,000,000, about three
// million records) by readnextfullentry and by ReadNextFullEntryOfAnAccount,
// and compares each with a plain sequential read of the same file.
//   bench_entries [vouchers]
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/working_dates.h"
#include "entries/entries_file.h"

using namespace common;
using namespace entries;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Narrows without any range check, so callers must pass a day and month that fit a byte.
PackedDate Date(int day, int month, int year) {
  PackedDate d;
  d.day = static_cast<uint8_t>(day);
  d.month = static_cast<uint8_t>(month);
  d.year = static_cast<uint16_t>(year);
  return d;
}

// Vouchers of 2, 3 and 4 lines in turn over a year, every tenth deleted.
void WriteFile(const std::string& path, long vouchers) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::vector<uint8_t> block;
  block.reserve(1 << 20);
  for (long v = 0; v < vouchers; ++v) {
    // v % 3 gives 0, 1 or 2, so vouchers 0, 1, 2 and 3 get 2, 3, 4 and 2 lines.
    int lines = 2 + static_cast<int>(v % 3);
    for (int i = 0; i < lines; ++i) {
      EntryRecord r{};
      std::snprintf(r.text, sizeof r.text, "v%ld", v % 100000000);
      // Consecutive lines fall on consecutive accounts modulo 200, so no account occurs twice in a
      // voucher: v = 115 has three lines, on accounts 5, 6 and 7. This plain assignment must come
      // before the flag bits are or-ed in. The expected count in main repeats the formula, so
      // change both together.
      r.flags = static_cast<uint16_t>(((v * 7 + i) % 200) << kEntryAccountShift);
      if (i % 2) r.flags |= kEntryCredit;
      // Set on every line but the last, which is how the end of a voucher is marked.
      if (i + 1 < lines) r.flags |= kEntryMoreRecords;
      if (v % 10 == 9) r.flags |= kEntryDeleted;
      // Days stop at 28, so every month is valid. The month moves on every 1000 vouchers and wraps
      // after 12000: v = 12345 is dated 26 January 2003.
      r.date = Date(1 + static_cast<int>(v % 28), 1 + static_cast<int>(v / 1000 % 12), 2003);
      r.amount = 100.0 + static_cast<double>(v % 1000);
      r.voucherNumber = static_cast<uint32_t>(v + 1);
      uint8_t raw[kEntryRecordSize];
      EncodeEntryRecord(r, raw);
      block.insert(block.end(), raw, raw + kEntryRecordSize);
    }
    // Tested only between vouchers, so each write holds whole vouchers. A short write counts as a
    // failure and ends the program.
    if (block.size() > (1 << 20) - 256) {
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::exit(1);
      block.clear();
    }
  }
  if (!block.empty() && write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::exit(1);
  close(fd);
}

// The floor: the same bytes read in large blocks and each record decoded.
double PlainRead(const std::string& path, long& records) {
  auto start = Clock::now();
  int fd = open(path.c_str(), O_RDONLY);
  std::vector<uint8_t> buffer(kEntryRecordSize * 1489);
  records = 0;
  double sum = 0;
  std::size_t carry = 0;
  for (;;) {
    // New bytes go after the carried ones, so a record split between two reads is whole again
    // before it is decoded.
    ssize_t got = read(fd, buffer.data() + carry, buffer.size() - carry);
    if (got <= 0) break;
    std::size_t have = carry + static_cast<std::size_t>(got), at = 0;
    for (; at + kEntryRecordSize <= have; at += kEntryRecordSize) {
      sum += DecodeEntryRecord(buffer.data() + at).amount;
      ++records;
    }
    // What is left is less than one record; it moves to the front for the next read. At the end of
    // the file such a remainder is not counted.
    carry = have - at;
    std::memmove(buffer.data(), buffer.data() + at, carry);
  }
  close(fd);
  // Amounts start at 100, so this never prints; using the sum keeps the compiler from dropping the
  // decoding being timed.
  if (sum < 0) std::printf("impossible\n");
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  long vouchers = argc > 1 ? std::atol(argv[1]) : 1000000;
  setenv("ORVANTA_FRONTEND", "headless", 1);
  char pattern[] = "/tmp/orvanta-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::string folder = pattern;
  std::string file = folder + "/ensif.dat";
  std::printf("writing %ld vouchers...\n", vouchers);
  WriteFile(file, vouchers);
  if (chdir(folder.c_str()) != 0) return 1;

  // The period spans every date WriteFile produces, so the expected counts need no date test.
  periodStart = Date(1, 1, 2003);
  currentDate = Date(31, 12, 2003);
  booksStartDate = periodStart;

  long records = 0;
  PlainRead(file, records);  // warm the page cache
  double plain = PlainRead(file, records);
  std::printf("read: %s, %lld bytes\n", file.c_str(), static_cast<long long>(std::filesystem::file_size(file)));
  std::printf("plain sequential read: %ld records, %.3f s\n", records, plain);
  // What the readers must find: every tenth voucher is deleted; account 7
  // has a line in voucher v when (7v + i) % 200 == 7 for a line i.
  long live = 0, onAccount = 0;
  for (long v = 0; v < vouchers; ++v) {
    if (v % 10 == 9) continue;
    ++live;
    for (int i = 0; i < 2 + static_cast<int>(v % 3); ++i)
      if ((v * 7 + i) % 200 == 7) {
        // The voucher counts once, however many lines it has, as the reader returns whole
        // vouchers.
        ++onAccount;
        break;
      }
  }

  EntriesFileCursor::Create(&entriesFile);
  EntryLineList list;

  auto start = Clock::now();
  long found = 0;
  RewindEntriesFile(entriesFile);
  while (readnextfullentry(entriesFile, list, kPeriodAll) != -1 && !entriesFile.atEnd) ++found;
  double full = Seconds(start);
  std::printf("readnextfullentry: %ld vouchers (expected %ld%s), %.3f s, %.2f x the plain read\n", found, live,
              found == live ? "" : ", WRONG", full, full / plain);

  start = Clock::now();
  found = 0;
  // The first loop left the cursor at the end of the file.
  RewindEntriesFile(entriesFile);
  for (;;) {
    EntryLineList::Clear(list);
    // Both end conditions are tested before counting, so the call that meets the end adds nothing.
    if (ReadNextFullEntryOfAnAccount(entriesFile, list, 7, kPeriodToDate, 1, 1) == -1 || entriesFile.atEnd) break;
    ++found;
  }
  double account = Seconds(start);
  std::printf("ReadNextFullEntryOfAnAccount: %ld vouchers (expected %ld%s), %.3f s, %.2f x the plain read\n", found,
              onAccount, found == onAccount ? "" : ", WRONG", account, account / plain);

  EntriesFileCursor::Destroy(&entriesFile, 0);
  std::error_code ignored;
  // With an error code passed, a failed removal is ignored instead of throwing.
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
