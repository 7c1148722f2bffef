// Indexes entries files of 10^3 to 10^6 vouchers by amount, as an amount
// query with "All" does. Times the sort index alone on the (key, offset)
// pairs (every entry added, the run written and read back to its end)
// against `LC_ALL=C sort` of the same pairs as text, single-threaded
// (--parallel=1, like the index) and with its default threads; then the
// query's own work (the entries file read, indexed and the first page
// loaded) against a plain read of "ensif.dat", and the peak memory that
// work adds. Every figure is printed after what was read and checked: the
// rows and the order of each sort against the index's.
//   bench_query [largest voucher count]
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "entries/entries_file.h"
#include "platform/dos.h"
#include "query/queries.h"
#include "query/query_state.h"
#include "query/sort_index.h"

using namespace entries;

namespace {

using Clock = std::chrono::steady_clock;
using Index = query::SortIndex<query::NumberKey>;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

long FileBytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Two-line vouchers with amounts of few distinct whole parts, so that the
// keys tie heavily across batches. Written a voucher at a time.
void WriteEntries(const std::string& path, long vouchers) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::exit(1);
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
      if (std::fwrite(raw, 1, sizeof raw, out) != sizeof raw) std::exit(1);
    }
  }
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

struct Pair {
  uint32_t key;
  int32_t offset;
};

// Every voucher's key and offset, as the query takes them.
std::vector<Pair> ReadPairs() {
  std::vector<Pair> pairs;
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  for (;;) {
    const int32_t offset = readnextfullentry(entriesFile, list, kPeriodAll);
    if (offset == -1 || entriesFile.atEnd) break;
    pairs.push_back({query::AmountKeyOf(list.firstLine.amount), offset});
  }
  return pairs;
}

// The index on the pairs: all added, then read to the end. The offsets
// in the order read.
double IndexPairs(const std::vector<Pair>& pairs, std::vector<int32_t>& order) {
  order.clear();
  order.reserve(pairs.size());
  const auto start = Clock::now();
  Index index;
  Index::Create(&index);
  for (const Pair& p : pairs) index.Add(p.key, p.offset);
  uint32_t key = 0;
  int32_t offset = 0;
  while (!index.Next(key, offset)) order.push_back(offset);
  const double seconds = Seconds(start);
  if (index.Failed()) order.clear();
  Index::Destroy(&index, 0);
  return seconds;
}

// The query's work: every voucher's key into the index, then the first
// page's nine vouchers loaded. The first page's offsets.
double IndexAndFirstPage(std::vector<int32_t>& firstPage) {
  firstPage.clear();
  const auto start = Clock::now();
  Index index;
  Index::Create(&index);
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  for (;;) {
    const int32_t offset = readnextfullentry(entriesFile, list, kPeriodAll);
    if (offset == -1 || entriesFile.atEnd) break;
    index.Add(query::AmountKeyOf(list.firstLine.amount), offset);
  }
  uint32_t key = 0;
  int32_t offset = 0;
  for (int i = 0; i < 9 && !index.Next(key, offset); ++i) {
    LoadVoucherAt(entriesFile, list, offset);
    firstPage.push_back(offset);
  }
  const double seconds = Seconds(start);
  Index::Destroy(&index, 0);
  return seconds;
}

long ResidentKilobytes() {
  FILE* in = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (in) {
    if (std::fscanf(in, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(in);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the query's work adds to the peak resident size, in MB: measured
// in a fresh run of this program (a forked copy would reuse the memory
// this process already freed), "--peak", in the folder of "ensif.dat".
double QueryPeakMegabytes() {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --peak";
  FILE* in = popen(command.c_str(), "r");
  double megabytes = -1;
  if (in && std::fscanf(in, "%lf", &megabytes) != 1) megabytes = -1;
  if (in) pclose(in);
  return megabytes;
}

int MeasurePeak() {
  static_cast<void>(OpenEntriesFile(entriesFile));
  const long before = ResidentKilobytes();
  std::vector<int32_t> firstPage;
  IndexAndFirstPage(firstPage);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.1f\n", static_cast<double>(usage.ru_maxrss - before) / 1024.0);
  return firstPage.empty() ? 1 : 0;
}

// Each batch of 128 in the exchange sort's order, as the index sorts it:
// every pair's place in its batch.
std::vector<int> BatchPlaces(const std::vector<Pair>& pairs) {
  std::vector<int> places(pairs.size());
  for (std::size_t first = 0; first < pairs.size(); first += 128) {
    const std::size_t n = std::min<std::size_t>(128, pairs.size() - first);
    std::vector<std::size_t> batch;
    for (std::size_t i = 0; i < n; ++i) batch.push_back(first + i);
    for (std::size_t i = 0; i + 1 < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (pairs[batch[i]].key > pairs[batch[j]].key) std::swap(batch[i], batch[j]);
    for (std::size_t i = 0; i < n; ++i) places[batch[i]] = static_cast<int>(i);
  }
  return places;
}

// The pairs as text whose byte order is the index's order: the key, the
// batch counted down (a later batch first on equal keys), the place in the
// batch's exchange sort, then the offset.
void WritePairsText(const std::string& path, const std::vector<Pair>& pairs) {
  const std::vector<int> places = BatchPlaces(pairs);
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out) std::exit(1);
  for (std::size_t i = 0; i < pairs.size(); ++i)
    std::fprintf(out, "%010u %08zu %03d %d\n", pairs[i].key, 99999999 - i / 128, places[i], pairs[i].offset);
  std::fclose(out);
}

std::vector<int32_t> OffsetsOfSortedText(const std::string& path) {
  std::vector<int32_t> offsets;
  FILE* in = std::fopen(path.c_str(), "r");
  unsigned key = 0, batch = 0;
  int place = 0, offset = 0;
  while (in && std::fscanf(in, "%u %u %d %d", &key, &batch, &place, &offset) == 4) offsets.push_back(offset);
  if (in) std::fclose(in);
  return offsets;
}

// `LC_ALL=C sort` of the text, with the options; its time, or -1 when it
// failed or its answer is not the index's (rows and order).
double SystemSort(const std::string& folder, const std::string& options, const std::vector<int32_t>& expected,
                  const char* label) {
  const std::string output = folder + "/sorted.txt";
  const auto start = Clock::now();
  const std::string command = "LC_ALL=C sort " + options + " -o " + output + " " + folder + "/pairs.txt";
  if (std::system(command.c_str()) != 0) return -1;
  const double seconds = Seconds(start);
  const std::vector<int32_t> offsets = OffsetsOfSortedText(output);
  if (offsets != expected) {
    std::printf("  %s: %zu rows, %s the index's %zu\n", label, offsets.size(),
                offsets.size() == expected.size() ? "in an order other than" : "not", expected.size());
    return -1;
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("ORVANTA_FRONTEND", "headless", 1);
  if (argc > 1 && std::strcmp(argv[1], "--peak") == 0) return MeasurePeak();
  const long largest = argc > 1 ? std::atol(argv[1]) : 1000000;
  char folderTemplate[] = "/tmp/orvanta-bench-query-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 1;
  const std::string folder = folderTemplate;
  if (chdir(folder.c_str()) != 0) return 1;
  dos::ResetCurrentDirectory();
  std::printf("sort(1) default threads on %u cores; the index runs on one\n", std::thread::hardware_concurrency());
  bool allChecked = true;
  for (long vouchers = 1000; vouchers <= largest; vouchers *= 10) {
    const std::string entries = folder + "/ensif.dat";
    WriteEntries(entries, vouchers);
    entriesStream.Close();
    static_cast<void>(OpenEntriesFile(entriesFile));
    std::vector<Pair> pairs = ReadPairs();
    WritePairsText(folder + "/pairs.txt", pairs);
    std::printf("\n%ld vouchers: read %s (%ld bytes) and %s/pairs.txt (%ld bytes)\n", vouchers, entries.c_str(),
                FileBytes(entries), folder.c_str(), FileBytes(folder + "/pairs.txt"));

    std::vector<int32_t> order;
    const double indexed = IndexPairs(pairs, order);
    const bool rowsRight = order.size() == static_cast<std::size_t>(vouchers);
    if (!rowsRight) std::printf("  index: %zu rows of %ld\n", order.size(), vouchers);
    pairs = std::vector<Pair>();
    const double sortedSingle = SystemSort(folder, "--parallel=1", order, "sort --parallel=1");
    const double sortedDefault = SystemSort(folder, "", order, "sort");
    std::vector<int32_t> firstPage;
    const double queried = IndexAndFirstPage(firstPage);
    const bool pageRight =
        firstPage == std::vector<int32_t>(order.begin(), order.begin() + std::min<std::size_t>(9, order.size()));
    if (!pageRight) std::printf("  query: the first page is not the index's\n");
    order = std::vector<int32_t>();
    const double read = PlainRead(entries);
    const double peak = QueryPeakMegabytes();
    const bool checked = rowsRight && pageRight && sortedSingle >= 0 && sortedDefault >= 0;
    allChecked = allChecked && checked;
    std::printf("  index %.4f s, sort --parallel=1 %.4f s (index/sort %.2f), sort %.4f s (index/sort %.2f)\n", indexed,
                sortedSingle, indexed / sortedSingle, sortedDefault, indexed / sortedDefault);
    std::printf("  query (read, index, first page) %.4f s, plain read %.4f s (query/read %.2f), peak %+.1f MB%s\n",
                queried, read, queried / read, peak, checked ? "" : "  (answers wrong: figures not comparable)");
  }
  entriesStream.Close();
  std::filesystem::remove_all(folder);
  return allChecked ? 0 : 1;
}
