// The query in bounded memory: a large result is sorted within a fixed
// peak, in the order of the whole result sorted in memory; and memory that
// cannot be had ends the program with the message and status 1, never an
// abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "entries/entry_record.h"
#include "query/queries.h"
#include "query/spill_sort.h"
#include "tests/query/query_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif

double AmountOf(int v) { return 1 + static_cast<double>(int64_t{v} * 7919 % 50) + 0.25; }

// Vouchers of one debit line each, written straight to "ensif.dat" (the
// test process stays small: its memory is the child's at the start);
// their amounts have few whole parts, so that keys tie across batches and
// spilled runs.
void WriteManyVouchers(const std::string& path, int count) {
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  for (int v = 0; v < count; ++v) {
    entries::EntryRecord r{};
    r.text[0] = ' ';
    r.flags = static_cast<uint16_t>(2 << entries::kEntryAccountShift);
    r.date = Date(1, 5, 2003);
    r.amount = AmountOf(v);
    r.voucherNumber = static_cast<uint32_t>(v + 1);
    uint8_t raw[entries::kEntryRecordSize];
    entries::EncodeEntryRecord(r, raw);
    ASSERT_EQ(std::fwrite(raw, 1, sizeof raw, out), sizeof raw);
  }
  std::fclose(out);
}

// The run of an ascending amount query over those vouchers, made as the
// index did it all in memory: each batch of 128 exchange-sorted, then
// the whole by key, a later batch first on equal keys.
std::vector<uint8_t> RunSortedInMemory(int count) {
  struct Entry {
    uint32_t key;
    int batch, place;
    int32_t offset;
  };
  std::vector<Entry> entries;
  for (int first = 0; first < count; first += 128) {
    const int n = std::min(128, count - first);
    std::vector<Entry> batch;
    for (int i = 0; i < n; ++i)
      batch.push_back({query::AmountKeyOf(AmountOf(first + i)), first / 128, 0, (first + i) * 44});
    for (int i = 0; i + 1 < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (batch[i].key > batch[j].key) std::swap(batch[i], batch[j]);
    for (int i = 0; i < n; ++i) batch[i].place = i;
    entries.insert(entries.end(), batch.begin(), batch.end());
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.batch != b.batch) return a.batch > b.batch;
    return a.place < b.place;
  });
  std::vector<uint8_t> run;
  for (const Entry& e : entries) {
    for (uint32_t v : {e.key, static_cast<uint32_t>(e.offset)})
      for (int i = 0; i < 4; ++i) run.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  return run;
}

std::string AmountQueryOfAll() { return K("F4") + PickOperator(0) + K("Enter"); }

class QueryMemoryTest : public QueryTest {
 protected:
  QueryRun QueryAll(int vouchers) {
    WriteManyVouchers(folder / "ensif.dat", vouchers);
    return Run(AmountQueryOfAll() + K("Esc"));
  }
};

// The index held every match in memory, about 23 bytes each: its peak grew
// with the result and a memory limit killed the query.
TEST_F(QueryMemoryTest, LargeResultSortsInBoundedMemory) {
  constexpr int kSmall = 1000, kLarge = 600000;
  const QueryRun small = QueryAll(kSmall);
  ASSERT_EQ(small.status, 0);
  const QueryRun large = QueryAll(kLarge);
  ASSERT_EQ(large.status, 0);
  EXPECT_TRUE(large.Drew("From 1-18 Of 600000"));
  // 4687 full batches and the last one: the run ends in "srt23".
  EXPECT_EQ(folder.ReadFile("srt23"), RunSortedInMemory(kLarge));
  EXPECT_TRUE(folder.ReadFile("srt126tm").empty());
  EXPECT_FALSE(folder.Exists(query::kSpillFile));
  EXPECT_FALSE(folder.Exists(query::kSecondSpillFile));
  // The sanitizer's own bookkeeping grows with the run.
  if (!kUnderSanitizer) {
    const long grown_kb = large.peakRss_kb - small.peakRss_kb;
    EXPECT_LT(grown_kb, 10 * 1024) << "peak " << large.peakRss_kb << " kB, with " << kSmall << " vouchers "
                                   << small.peakRss_kb << " kB";
  }
}

// An allocation that failed was an uncaught exception (status 134). From
// a limit too small to load the program (the loader's status 127) up to
// one the query fits in, every run ends either complete or with the
// message and status 1, also when memory runs out in the middle of the
// indexing.
TEST_F(QueryMemoryTest, MemoryLimitEndsWithTheMessageAndStatusOne) {
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
  WriteManyVouchers(folder / "ensif.dat", 300000);
  bool started = false, refusedWhileIndexing = false;
  QueryRun run;
  for (uint64_t limit_mb = 4; limit_mb <= 48; ++limit_mb) {
    addressSpaceLimit_bytes = limit_mb << 20;
    run = Run(AmountQueryOfAll() + K("Esc"));
    if (!started && run.status == 127) continue;
    started = true;
    ASSERT_TRUE(run.status == 0 || run.status == 1) << limit_mb << " MB: status " << run.status;
    if (run.status == 1) {
      EXPECT_NE(run.output.find("Not Enough Memory."), std::string::npos) << limit_mb << " MB: " << run.output;
      refusedWhileIndexing = refusedWhileIndexing || run.Drew(" Indexing...");
    } else {
      EXPECT_TRUE(run.Drew("From 1-18 Of 300000")) << limit_mb << " MB";
    }
  }
  EXPECT_TRUE(refusedWhileIndexing);
  EXPECT_EQ(run.status, 0) << "the query fits in 48 MB";
}

}  // namespace
