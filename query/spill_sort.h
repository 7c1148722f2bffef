#pragma once
// The ordering under the sort index, in a fixed amount of memory: batches
// of (order, offset) records gathered in a buffer of a few MB; a full
// buffer is sorted and spilled as one run to "srtspill"; at the end the
// runs are merged, many at a time, through "srtspil2" when there are more
// than one merge takes, and handed out in order. Records of equal order
// come out a later batch first and, within a batch, in the batch's order,
// as the batch merge of the index puts them. The spill files are removed
// once the order has been handed out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/dos.h"

namespace query {

extern const char* const kSpillFile;        // "srtspill"
extern const char* const kSecondSpillFile;  // "srtspil2"

// The memory the buffer of records may take unless a test asks for less.
constexpr std::size_t kSortMemoryBytes = std::size_t{4} << 20;
// Runs merged at once; more runs take another pass through the other file.
constexpr int kMergeFanIn = 16;

struct SortRecord {
  uint32_t order;  // the key as a number that orders in the index's direction
  int32_t offset;
};

class SpillSort {
 public:
  explicit SpillSort(std::size_t memoryBytes = kSortMemoryBytes);
  ~SpillSort();
  SpillSort(const SpillSort&) = delete;
  SpillSort& operator=(const SpillSort&) = delete;

  // One batch (at most 128 records) in its own order; later batches come
  // before earlier ones on equal order.
  void AddBatch(const SortRecord* records, int count);
  // Records already in their final order, older than every batch to come;
  // only before the first batch.
  void AddOrderedRun(const SortRecord* records, std::size_t count);
  void EndOrderedRun();
  // Hands out every record in order, a chunk at a time (the sink answers
  // false to stop), then starts empty again. False when a spill file
  // could not be written or read back, or the sink stopped.
  bool Finish(const std::function<bool(const SortRecord*, std::size_t)>& sink);
  // Drops everything gathered, spill files included.
  void Discard();

 private:
  struct Item {
    uint64_t order;  // the record's order, then its place among equal orders
    int32_t offset;
  };
  struct Run {
    int64_t first;  // in records, from the start of the spill file
    int64_t count;
  };
  class Output;

  void SpillBuffer();
  void SortBuffer();
  bool OpenSpill(dos::File& file, const char* name);
  bool MergeRuns(dos::File& from, const Run* runs, int count, Output& out);

  std::size_t capacity_;     // records the buffer holds
  std::size_t readRecords_;  // records read at once from each run while merging
  std::vector<Item> buffer_;
  uint32_t batchesInBuffer_ = 0;
  std::vector<Run> runs_;  // the spilled runs, oldest first
  dos::File spill_, secondSpill_;
  bool spillOpen_ = false, secondOpen_ = false;
  bool failed_ = false;
  Run ordered_{0, 0};  // the ordered run being added
  bool orderedOpen_ = false;
};

}  // namespace query
