// Indexes entries files of 10^3 to 10^6 vouchers by amount, as an amount
// query with "All" does, and reads the first page of the result; compares
// that with `LC_ALL=C sort` of the same (key, tie-break) pairs exported as
// text, and with a plain read of "ensif.dat".
//   bench_query [largest voucher count]
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "entries/entries_file.h"
#include "platform/dos.h"
#include "query/queries.h"
#include "query/query_state.h"
#include "query/sort_index.h"

using namespace entries;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Two-line vouchers with amounts of few distinct whole parts, so that the
// keys tie heavily across batches.
void WriteEntries(const std::string& path, long vouchers) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(vouchers) * 2 * kEntryRecordSize);
  for (long v = 0; v < vouchers; ++v) {
    for (int i = 0; i < 2; ++i) {
      EntryRecord r{};
      std::snprintf(r.text, sizeof r.text, "v%ld", v % 100000000);
      r.flags = static_cast<uint16_t>(((v * 7 + i) % 200) << kEntryAccountShift);
      if (i == 0) r.flags |= kEntryMoreRecords;
      else r.flags |= kEntryCredit;
      r.date.day = static_cast<uint8_t>(1 + v % 28);
      r.date.month = static_cast<uint8_t>(1 + v / 1000 % 12);
      r.date.year = 2003;
      r.amount = 100.25 + static_cast<double>((v * 7919) % 5000);
      r.voucherNumber = static_cast<uint32_t>(v + 1);
      uint8_t raw[kEntryRecordSize];
      EncodeEntryRecord(r, raw);
      bytes.insert(bytes.end(), raw, raw + kEntryRecordSize);
    }
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::exit(1);
  std::fclose(out);
}

double PlainRead(const std::string& path) {
  const auto start = Clock::now();
  const int fd = open(path.c_str(), O_RDONLY);
  std::vector<uint8_t> buffer(kEntryRecordSize * 1489);
  double sum = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    for (ssize_t at = 0; at + kEntryRecordSize <= got; at += kEntryRecordSize)
      sum += DecodeEntryRecord(buffer.data() + at).amount;
  }
  close(fd);
  if (sum < 0) std::puts("");
  return Seconds(start);
}

// The query's work: every voucher's key into the index, then the first
// page's nine vouchers loaded. Also gives the pairs for the system sort.
double IndexAndFirstPage(std::vector<std::pair<uint32_t, int32_t>>& pairs) {
  const auto start = Clock::now();
  query::SortIndex<query::NumberKey> index;
  query::SortIndex<query::NumberKey>::Create(&index);
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  pairs.clear();
  for (;;) {
    const int32_t offset = readnextfullentry(entriesFile, list, kPeriodAll);
    if (offset == -1 || entriesFile.atEnd) break;
    const uint32_t key = query::AmountKeyOf(list.firstLine.amount);
    index.Add(key, offset);
    pairs.push_back({key, offset});
  }
  uint32_t key = 0;
  int32_t offset = 0;
  for (int i = 0; i < 9 && !index.Next(key, offset); ++i) LoadVoucherAt(entriesFile, list, offset);
  const double seconds = Seconds(start);
  query::SortIndex<query::NumberKey>::Destroy(&index, 0);
  return seconds;
}

// The same pairs as text: the key, then the batch counted down and the
// place in arrival order (the exchange sort's own tie order is left out:
// the system sort is timed, not compared).
double SystemSort(const std::string& folder, const std::vector<std::pair<uint32_t, int32_t>>& pairs) {
  const std::string input = folder + "/pairs.txt";
  FILE* out = std::fopen(input.c_str(), "w");
  for (std::size_t i = 0; i < pairs.size(); ++i)
    std::fprintf(out, "%010u %08zu %03zu %d\n", pairs[i].first, 99999999 - i / 128, i % 128, pairs[i].second);
  std::fclose(out);
  const auto start = Clock::now();
  const std::string command = "LC_ALL=C sort -o " + folder + "/sorted.txt " + input;
  if (std::system(command.c_str()) != 0) return -1;
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const long largest = argc > 1 ? std::atol(argv[1]) : 1000000;
  setenv("ORVANTA_FRONTEND", "headless", 1);
  char folderTemplate[] = "/tmp/orvanta-bench-query-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 1;
  const std::string folder = folderTemplate;
  if (chdir(folder.c_str()) != 0) return 1;
  dos::ResetCurrentDirectory();
  std::printf("%10s %12s %12s %12s %10s %10s\n", "vouchers", "query s", "sort(1) s", "read s", "q/sort", "q/read");
  for (long vouchers = 1000; vouchers <= largest; vouchers *= 10) {
    WriteEntries(folder + "/ensif.dat", vouchers);
    entriesStream.Close();
    static_cast<void>(OpenEntriesFile(entriesFile));
    std::vector<std::pair<uint32_t, int32_t>> pairs;
    const double indexed = IndexAndFirstPage(pairs);
    const double sorted = SystemSort(folder, pairs);
    const double read = PlainRead(folder + "/ensif.dat");
    std::printf("%10ld %12.4f %12.4f %12.4f %10.2f %10.2f\n", vouchers, indexed, sorted, read, indexed / sorted,
                indexed / read);
  }
  entriesStream.Close();
  std::filesystem::remove_all(folder);
  return 0;
}
