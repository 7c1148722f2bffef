#pragma once
// The index of a query's matches: one entry per matching voucher, its key
// and the offset of its first record in "ensif.dat", walked in key order.
// Entries are gathered in batches of 128; each full batch is put in order
// by an exchange sort and merged into the run, a later batch's entries
// ahead of earlier ones with the same key. The sorted run is left in the
// run file "srt23" or "srt126tm" (the two swap roles at every batch; the
// other one is left empty), entries back to back: the key, little-endian,
// then the i32 offset.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "platform/dos.h"

namespace query {

// The three key kinds of the index.
struct NumberKey {
  using Key = uint32_t;
  static constexpr int kBytes = 4;
  static bool Less(Key a, Key b) { return a < b; }
  static void Encode(Key key, uint8_t* out);
};
struct DateKey {
  using Key = common::PackedDate;
  static constexpr int kBytes = 3;
  static bool Less(const Key& a, const Key& b) { return common::PackedDate::IsBefore(a, b); }
  static void Encode(const Key& key, uint8_t* out);
};
struct AccountKey {
  using Key = int16_t;
  static constexpr int kBytes = 2;
  static bool Less(Key a, Key b) { return a < b; }
  static void Encode(Key key, uint8_t* out);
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

  // True when a run file could not be made or written whole: the run on
  // disk is not the result, and the query must not go on as if it were.
  bool Failed() const { return failed_; }
  // The file that holds the sorted run.
  const std::string& RunFile() const { return runA_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    Key key;
    int32_t offset;
    int32_t batch;     // the batch the entry came in, from 0
    int32_t position;  // its place in its batch after the batch's sort
  };
  bool Before(const Entry& a, const Entry& b) const;
  // Writes the run when batches came in since it was last written.
  void WriteRun();
  dos::File& StreamOf(const std::string& name) { return name == kFirstRunFile ? streamFirst_ : streamSecond_; }

  std::string runA_ = kFirstRunFile;
  std::string runB_ = kSecondRunFile;
  dos::File streamFirst_, streamSecond_;
  Key key_[kSortBatchSize]{};
  int32_t offset_[kSortBatchSize]{};
  int16_t count_ = 0;
  uint8_t ascending_ = 1;
  std::vector<Entry> entries_;
  int32_t batches_ = 0;
  bool runWritten_ = true;
  bool failed_ = false;
  std::size_t reading_ = 0;  // entries read since the start of the run
};

extern template class SortIndex<NumberKey>;
extern template class SortIndex<DateKey>;
extern template class SortIndex<AccountKey>;

}  // namespace query
