#pragma once
// The index of a query's matches: one entry per matching voucher, its key
// and the offset of its first record in "ensif.dat", walked in key order.
// Entries are gathered in batches of 128; each full batch is put in order
// by an exchange sort and merged into the run, a later batch's entries
// ahead of earlier ones with the same key. The sorted run is left in the
// run file "srt23" or "srt126tm" (the two swap roles at every batch; the
// other one is left empty), entries back to back: the key, little-endian,
// then the i32 offset. The run is written once, when reading starts, by
// an external sort in a few MB (spill_sort.h), and read back from the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "platform/dos.h"
#include "query/spill_sort.h"

namespace query {

// The three key kinds of the index. Order gives the key as a number that
// orders like the key; EncodeOrder writes the key of such a number as the
// run files hold it, Decode reads it back.
struct NumberKey {
  using Key = uint32_t;
  static constexpr int kBytes = 4;
  static bool Less(Key a, Key b) { return a < b; }
  static void Encode(Key key, uint8_t* out);
  static uint32_t Order(Key key) { return key; }
  static void EncodeOrder(uint32_t order, uint8_t* out);
  static Key Decode(const uint8_t* in);
};
struct DateKey {
  using Key = common::PackedDate;
  static constexpr int kBytes = 3;
  static bool Less(const Key& a, const Key& b) { return common::PackedDate::IsBefore(a, b); }
  static void Encode(const Key& key, uint8_t* out);
  // Year, month, day: the fields at their stored widths.
  static uint32_t Order(const Key& key);
  static void EncodeOrder(uint32_t order, uint8_t* out);
  static Key Decode(const uint8_t* in);
};
struct AccountKey {
  using Key = int16_t;
  static constexpr int kBytes = 2;
  static bool Less(Key a, Key b) { return a < b; }
  static void Encode(Key key, uint8_t* out);
  static uint32_t Order(Key key) { return static_cast<uint16_t>(key) ^ 0x8000u; }
  static void EncodeOrder(uint32_t order, uint8_t* out);
  static Key Decode(const uint8_t* in);
};

constexpr int kSortBatchSize = 128;
extern const char* const kFirstRunFile;   // "srt23"
extern const char* const kSecondRunFile;  // "srt126tm"

template <typename KeyKind>
class SortIndex {
 public:
  using Key = typename KeyKind::Key;
  static constexpr int kEntryBytes = KeyKind::kBytes + 4;

  // A new index (allocated when given no storage): both run files emptied,
  // the direction taken from sortAscending. A file that cannot be made
  // shows "\nerror file open" and a key; the index then holds nothing.
  static SortIndex* Create(SortIndex* storage);
  // Closes the run files (they stay on disk); frees the index itself when
  // bit 0 of flags is set.
  static void Destroy(SortIndex* index, int16_t flags);

  void Add(const Key& key, int32_t offset);
  // Orders the pending batch into the run.
  void Flush();
  // The next entry of the run; true at its end (the outputs unchanged).
  bool Next(Key& key, int32_t& offset);
  void Rewind();
  // Moves the reading position by whole entries; outside the run the Ok
  // box "Can't Go To New Destination" and false, nothing moved.
  bool Move(int32_t delta);

  // True when a run file could not be made, written whole or read back:
  // the run on disk is not the result, and the query must not go on as if
  // it were.
  bool Failed() const { return failed_; }
  // The file that holds the sorted run.
  const std::string& RunFile() const { return runA_; }
  // Entries added so far.
  std::size_t Size() const { return total_ + static_cast<std::size_t>(count_); }
  // The memory of the external sort; less than the default only in tests,
  // before the first entry.
  void SetMemoryBudget(std::size_t bytes);

 private:
  // Writes the run when batches came in since it was last written.
  void WriteRun();
  // The run as it stands on disk, back into the sort as its oldest part.
  void TakeBackRun();
  // The order the external sort sorts by: the key's, reversed when
  // descending (its own inverse).
  uint32_t Directed(uint32_t order) const { return ascending_ ? order : ~order; }
  static int32_t OffsetOf(const uint8_t* entry);
  // Entry `at` of the run into the read window; false when it cannot be read.
  bool Window(std::size_t at);
  dos::File& StreamOf(const std::string& name) { return name == kFirstRunFile ? streamFirst_ : streamSecond_; }

  std::string runA_ = kFirstRunFile;
  std::string runB_ = kSecondRunFile;
  dos::File streamFirst_, streamSecond_;
  Key key_[kSortBatchSize]{};
  int32_t offset_[kSortBatchSize]{};
  int16_t count_ = 0;
  uint8_t ascending_ = 1;
  std::unique_ptr<SpillSort> sort_ = std::make_unique<SpillSort>();
  std::size_t total_ = 0;  // entries in the run
  bool runWritten_ = true;
  bool failed_ = false;
  std::size_t reading_ = 0;      // entries read since the start of the run
  std::vector<uint8_t> window_;  // entries of the run from windowFirst_ on
  std::size_t windowFirst_ = 0;
};

extern template class SortIndex<NumberKey>;
extern template class SortIndex<DateKey>;
extern template class SortIndex<AccountKey>;

}  // namespace query
