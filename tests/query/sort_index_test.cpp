#include "query/sort_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "query/query_state.h"
#include "tests/support/caller.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

using query::AccountKey;
using query::DateKey;
using query::NumberKey;
using query::SortIndex;

// The keys of the test in one form: a number that orders like the key,
// and the key's stored bytes, made here without the index's own code.
struct TestKey {
  int64_t order;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> LittleEndian(uint64_t value, int n) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return bytes;
}

TestKey Of(uint32_t key) { return {key, LittleEndian(key, 4)}; }
// The order keeps the sign while the bytes are two's complement: -3 has order -3 and bytes FD FF.
TestKey Of(int16_t key) { return {key, LittleEndian(static_cast<uint16_t>(key), 2)}; }
// The stored form has the year in bits 0 to 14, the day from bit 15 and the month from bit 20, so
// it does not sort by date and the order is built apart, year first. 2 January 2003 is stored as
// 0x1107D3, bytes D3 07 11, and has order 2003 * 512 + 32 + 2 = 1025570.
TestKey Of(const PackedDate& d) {
  const uint32_t v = (d.year & 0x7FFFu) | (d.day & 31u) << 15 | (d.month & 15u) << 20;
  return {static_cast<int64_t>(d.year) << 9 | d.month << 5 | d.day, LittleEndian(v, 3)};
}

// The batch-merge index written out plainly, entry for entry: each
// batch of 128 exchange-sorted, then merged with the run into the other
// file, batch entries first on equal keys; the files swap at every merge
// and the old run is emptied.
class ReferenceIndex {
 public:
  explicit ReferenceIndex(bool ascending) : ascending_(ascending) {}

  void Add(const TestKey& key, int32_t offset) {
    batch_.push_back({key, offset});
    if (batch_.size() == 128) Flush();
  }
  void Finish() {
    // After exactly 128 entries the batch is already merged. Another Flush would read batch_[0] of
    // an empty batch and count a merge too many, which changes RunName.
    if (!batch_.empty()) Flush();
  }
  const std::vector<uint8_t>& Run() const { return run_; }
  // Odd merge counts end in srt126tm, even ones in srt23: 129 entries take two merges and end in
  // srt23, 300 take three and end in srt126tm.
  std::string RunName() const { return merges_ % 2 ? "srt126tm" : "srt23"; }
  // Where each entry (by offset) stood after its batch's sort.
  const std::map<int32_t, std::pair<int, int>>& Places() const { return places_; }

 private:
  struct Item {
    TestKey key;
    int32_t offset;
  };
  std::vector<uint8_t> Bytes(const Item& item) const {
    std::vector<uint8_t> bytes = item.key.bytes;
    const std::vector<uint8_t> offset = LittleEndian(static_cast<uint32_t>(item.offset), 4);
    bytes.insert(bytes.end(), offset.begin(), offset.end());
    return bytes;
  }
  void Flush() {
    const std::size_t count = batch_.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
      for (std::size_t j = i + 1; j < count; ++j) {
        const bool swap =
            ascending_ ? batch_[i].key.order > batch_[j].key.order : batch_[i].key.order < batch_[j].key.order;
        if (swap) std::swap(batch_[i], batch_[j]);
      }
    }
    for (std::size_t i = 0; i < count; ++i) places_[batch_[i].offset] = {merges_, static_cast<int>(i)};
    std::vector<Item> run;
    const std::size_t entryBytes = batch_[0].key.bytes.size() + 4;
    for (std::size_t at = 0; at < run_.size(); at += entryBytes) run.push_back(runItems_[at / entryBytes]);
    std::vector<Item> merged;
    std::size_t a = 0, i = 0;
    while (a < run.size() && i < count) {
      const bool batchFirst =
          ascending_ ? batch_[i].key.order <= run[a].key.order : batch_[i].key.order >= run[a].key.order;
      merged.push_back(batchFirst ? batch_[i++] : run[a++]);
    }
    while (i < count) merged.push_back(batch_[i++]);
    while (a < run.size()) merged.push_back(run[a++]);
    run_.clear();
    for (const Item& item : merged) {
      const std::vector<uint8_t> bytes = Bytes(item);
      run_.insert(run_.end(), bytes.begin(), bytes.end());
    }
    runItems_ = merged;
    batch_.clear();
    ++merges_;
  }

  bool ascending_;
  std::vector<Item> batch_;
  std::vector<uint8_t> run_;
  std::vector<Item> runItems_;
  int merges_ = 0;
  std::map<int32_t, std::pair<int, int>> places_;
};

// The offsets of a run file's entries, in order.
std::vector<int32_t> OffsetsOf(const std::vector<uint8_t>& run, std::size_t entryBytes) {
  std::vector<int32_t> offsets;
  for (std::size_t at = 0; at + entryBytes <= run.size(); at += entryBytes) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(run[at + entryBytes - 4 + i]) << (8 * i);
    offsets.push_back(static_cast<int32_t>(v));
  }
  return offsets;
}

// The order `LC_ALL=C sort` gives the (key, batch, place) triples, written
// as fixed-width text so that byte order is the index's order.
std::vector<int32_t> OrderBySystemSort(const std::string& folder, const std::vector<TestKey>& keys,
                                       const std::map<int32_t, std::pair<int, int>>& places, bool ascending) {
  const std::string input = folder + "/pairs.txt";
  FILE* out = std::fopen(input.c_str(), "w");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int32_t offset = static_cast<int32_t>(i * 44);
    const auto [batch, place] = places.at(offset);
    // Adding 2^40 makes negative keys positive, and subtracting from 2^42 turns the order round
    // for a descending sort: account 3 gives 3 * 2^40 - 3, which comes before 3 * 2^40 + 3 for
    // account -3. Both forms fit the 14 digits printed below.
    const int64_t shifted = keys[i].order + (int64_t{1} << 40);
    const int64_t key = ascending ? shifted : (int64_t{1} << 42) - shifted;
    // Equal keys come newest batch first, as in the merge: batch 1 prints 99999998 and sorts
    // before batch 0 with 99999999. Within a batch the recorded place decides, and since no two
    // entries share batch and place, the offset never does.
    std::fprintf(out, "%014lld %08d %03d %d\n", static_cast<long long>(key), 99999999 - batch, place, offset);
  }
  std::fclose(out);
  const std::string command = "LC_ALL=C sort " + input;
  FILE* in = popen(command.c_str(), "r");
  std::vector<int32_t> offsets;
  long long key;
  int batch, place, offset;
  while (in && std::fscanf(in, "%lld %d %d %d", &key, &batch, &place, &offset) == 4) offsets.push_back(offset);
  if (in) pclose(in);
  return offsets;
}

struct IndexCase {
  const char* kind;
  int count;
  bool ascending;
  std::size_t memoryBytes = 0;  // the external sort's memory; 0 the program's own
};

class SortIndexOracleTest : public ::testing::TestWithParam<IndexCase> {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }

  template <typename KeyKind, typename Make>
  void Check(Make make, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    const IndexCase c = GetParam();
    fixture::TempFolder folder("query-index");
    fixture::ScopedCurrentDirectory here(folder.Path());
    query::queryState.sortAscending = c.ascending ? 1 : 0;
    std::mt19937 random(static_cast<unsigned>(c.count * 7 + c.ascending));
    std::vector<typename KeyKind::Key> keys;
    std::vector<TestKey> testKeys;
    for (int i = 0; i < c.count; ++i) {
      keys.push_back(make(random));
      testKeys.push_back(Of(keys.back()));
    }
    SortIndex<KeyKind> index;
    SortIndex<KeyKind>::Create(&index);
    if (c.memoryBytes > 0) index.SetMemoryBudget(c.memoryBytes);
    ReferenceIndex reference(c.ascending);
    for (int i = 0; i < c.count; ++i) {
      index.Add(keys[static_cast<std::size_t>(i)], i * 44);
      reference.Add(testKeys[static_cast<std::size_t>(i)], i * 44);
    }
    reference.Finish();
    // Reading returns the run's entries in order, then the end.
    typename KeyKind::Key key{};
    int32_t offset = -1;
    std::vector<int32_t> read;
    while (!index.Next(key, offset)) read.push_back(offset);
    ASSERT_FALSE(index.Failed());
    const std::size_t entryBytes = SortIndex<KeyKind>::kEntryBytes;
    EXPECT_EQ(index.RunFile(), reference.RunName());
    const std::vector<uint8_t> run = folder.ReadFile(reference.RunName());
    EXPECT_EQ(run, reference.Run()) << "the run file differs from the batch merge's";
    const std::string other = reference.RunName() == "srt23" ? "srt126tm" : "srt23";
    EXPECT_TRUE(folder.ReadFile(other).empty());
    EXPECT_EQ(read, OffsetsOf(run, entryBytes));
    // The spill files are gone once the run is written.
    EXPECT_FALSE(folder.Exists(query::kSpillFile));
    EXPECT_FALSE(folder.Exists(query::kSecondSpillFile));
    if (c.count > 0) {
      EXPECT_EQ(OffsetsOf(run, entryBytes),
                OrderBySystemSort(folder.Path(), testKeys, reference.Places(), c.ascending));
    }
    SortIndex<KeyKind>::Destroy(&index, 0);
  }
};

TEST_P(SortIndexOracleTest, RunFilesAreThoseOfTheBatchMerge) {
  const std::string kind = GetParam().kind;
  // Few distinct keys, so that most entries tie with entries of other batches.
  if (kind == "number") {
    Check<NumberKey>(
        [](std::mt19937& r) { return static_cast<uint32_t>(r() % 7 == 0 ? 0xFFFFFFFFu - r() % 3 : r() % 5); });
  } else if (kind == "date") {
    Check<DateKey>([](std::mt19937& r) {
      PackedDate d;
      d.year = static_cast<uint16_t>(2003 + r() % 2);
      d.month = static_cast<uint8_t>(1 + r() % 2);
      d.day = static_cast<uint8_t>(1 + r() % 2);
      return d;
    });
  } else {
    Check<AccountKey>([](std::mt19937& r) { return static_cast<int16_t>(static_cast<int>(r() % 7) - 3); });
  }
}

std::vector<IndexCase> Cases() {
  std::vector<IndexCase> cases;
  for (const char* kind : {"number", "date", "account"})
    for (int count : {0, 1, 127, 128, 129, 300, 10000})
      for (bool ascending : {true, false}) cases.push_back({kind, count, ascending});
  // Memory for one batch: every batch is a run of the spill file; 16 runs
  // merge at once, 17 and more take passes through the second spill file.
  for (const char* kind : {"number", "date", "account"})
    for (int count : {129, 2048, 2049, 10000, 40000})
      for (bool ascending : {true, false}) cases.push_back({kind, count, ascending, 2048});
  // Runs of several batches.
  for (bool ascending : {true, false}) cases.push_back({"number", 10000, ascending, 40000});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Index, SortIndexOracleTest, ::testing::ValuesIn(Cases()), [](const auto& instance) {
  const IndexCase& c = instance.param;
  return std::string(c.kind) + std::to_string(c.count) + (c.ascending ? "Up" : "Down") +
         (c.memoryBytes ? "In" + std::to_string(c.memoryBytes) : "");
});

// Entries added after reading began merge with the whole run, as a batch
// merge into the run on disk does; reading starts again at the first.
TEST(SortIndexAddAfterReading, MergesWithTheRunOnDisk) {
  fixture::UseHeadlessMachine();
  for (std::size_t memoryBytes : {std::size_t{0}, std::size_t{2048}}) {
    SCOPED_TRACE(memoryBytes);
    fixture::TempFolder folder("query-index");
    fixture::ScopedCurrentDirectory here(folder.Path());
    query::queryState.sortAscending = 1;
    SortIndex<NumberKey> index;
    SortIndex<NumberKey>::Create(&index);
    if (memoryBytes > 0) index.SetMemoryBudget(memoryBytes);
    ReferenceIndex reference(true);
    uint32_t key = 0;
    int32_t offset = 0;
    int added = 0;
    for (int part : {300, 200}) {
      for (int i = 0; i < part; ++i, ++added) {
        const uint32_t k = static_cast<uint32_t>(added * 7 % 5);
        index.Add(k, added * 44);
        reference.Add(Of(k), added * 44);
      }
      reference.Finish();
      for (int i = 0; i < 5; ++i) ASSERT_FALSE(index.Next(key, offset));
    }
    std::vector<int32_t> read;
    index.Rewind();
    while (!index.Next(key, offset)) read.push_back(offset);
    ASSERT_FALSE(index.Failed());
    EXPECT_EQ(index.RunFile(), reference.RunName());
    EXPECT_EQ(folder.ReadFile(reference.RunName()), reference.Run());
    EXPECT_EQ(read, OffsetsOf(reference.Run(), SortIndex<NumberKey>::kEntryBytes));
    SortIndex<NumberKey>::Destroy(&index, 0);
  }
}

}  // namespace
