/*
 * Sorts more records than the buffer holds by cutting the input into sorted runs on disk and
 * merging them. Each gathered record becomes an Item whose 64-bit key carries both the order and
 * the place among equals, so sorting by that key alone settles one buffer. Runs lie end to end in
 * the spill file, and their index in runs_ stands for their age, which settles equal orders
 * between runs. An ordered run must be closed with EndOrderedRun before the first AddBatch. A
 * failure while gathering is kept in failed_ and reported by Finish, which ends in Discard
 * whatever the outcome.
 */
#include "query/spill_sort.h"

#include <algorithm>
#include <cassert>
#include <queue>
#include <utility>

namespace query {

const char* const kSpillFile = "srtspill";
const char* const kSecondSpillFile = "srtspil2";

namespace {

// A spilled record: the order, then the offset, little-endian.
constexpr std::size_t kSpilledBytes = 8;
// Batches in one buffer are told apart by 25 bits of the tie, places in a
// batch by the other 7.
constexpr uint32_t kBatchLimit = 1u << 25;
// 7 bits number the places 0 to 127, so this value and the shift in AddBatch have to change
// together.
constexpr int kBatchPlaces = 128;

void PutWord(uint32_t value, uint8_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// Positions are counted in records, so record 10 starts at byte 80. The byte buffer belongs to the
// caller, which lets its storage be reused from chunk to chunk.
bool WriteRecords(dos::File& file, int64_t atRecord, const SortRecord* records, std::size_t count,
                  std::vector<uint8_t>& bytes) {
  bytes.resize(count * kSpilledBytes);
  for (std::size_t i = 0; i < count; ++i) {
    PutWord(records[i].order, &bytes[i * kSpilledBytes]);
    // A negative offset is stored as its 32-bit pattern, -1 as four bytes of FF, and
    // RunReader::Current casts it back.
    PutWord(static_cast<uint32_t>(records[i].offset), &bytes[i * kSpilledBytes + 4]);
  }
  return file.Seek(atRecord * static_cast<int64_t>(kSpilledBytes)) && file.Write(bytes.data(), bytes.size());
}

// One run being merged: a window of its records read from the spill file.
class RunReader {
 public:
  RunReader(dos::File& file, int64_t first, int64_t count, std::size_t window)
      : file_(&file), next_(first), left_(count), window_(window) {}

  // False at the run's end or when the file failed (then `failed` is set).
  bool Fill(bool& failed) {
    // No reading happens while the window still holds a record, so Fill can be called before every
    // Current.
    if (at_ < have_) return true;
    if (left_ == 0) return false;
    const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(left_, static_cast<int64_t>(window_)));
    bytes_.resize(n * kSpilledBytes);
    // The readers of a merge share one file, whose position is wherever the last reader left it,
    // so each refill seeks first. The run's length is known, so a short read counts as a failure.
    if (!file_->Seek(next_ * static_cast<int64_t>(kSpilledBytes)) ||
        file_->Read(bytes_.data(), bytes_.size()) != bytes_.size()) {
      failed = true;
      // With the window used up and nothing left, later calls answer false without touching the
      // file.
      left_ = 0;
      return false;
    }
    next_ += static_cast<int64_t>(n);
    left_ -= static_cast<int64_t>(n);
    at_ = 0;
    have_ = n;
    return true;
  }
  // Valid only after Fill has returned true, and until the next Skip.
  SortRecord Current() const {
    const uint8_t* at = &bytes_[at_ * kSpilledBytes];
    return {GetWord(at), static_cast<int32_t>(GetWord(at + 4))};
  }
  void Skip() { ++at_; }

 private:
  dos::File* file_;
  int64_t next_, left_;
  std::size_t window_;
  std::vector<uint8_t> bytes_;
  std::size_t at_ = 0, have_ = 0;
};

}  // namespace

// Where merged records go: a run of a spill file or the caller's sink,
// a chunk at a time.
class SpillSort::Output {
 public:
  using Sink = std::function<bool(const SortRecord*, std::size_t)>;
  Output(std::size_t chunk, dos::File* file, const Sink* sink, int64_t firstRecord = 0)
      : file_(file), sink_(sink), written_(firstRecord) {
    chunk_.reserve(chunk);
  }

  bool Put(const SortRecord& record) {
    chunk_.push_back(record);
    return chunk_.size() < chunk_.capacity() || Flush();
  }
  // A failure sticks: later chunks are dropped unwritten and each call goes on answering false,
  // even with an empty chunk. Callers may therefore ignore Put and look at the last Flush alone.
  bool Flush() {
    if (chunk_.empty()) return ok_;
    if (ok_) {
      ok_ = file_ ? WriteRecords(*file_, written_, chunk_.data(), chunk_.size(), bytes_)
                  : (*sink_)(chunk_.data(), chunk_.size());
    }
    written_ += static_cast<int64_t>(chunk_.size());
    chunk_.clear();
    return ok_;
  }
  // Records still waiting in the chunk are included, so a run's bounds can be taken before they
  // reach the file.
  int64_t Written() const { return written_ + static_cast<int64_t>(chunk_.size()); }

 private:
  dos::File* file_;
  const Sink* sink_;
  std::vector<SortRecord> chunk_;
  std::vector<uint8_t> bytes_;
  int64_t written_;
  bool ok_ = true;
};

SpillSort::SpillSort(std::size_t memoryBytes) {
  // Whole batches fill the buffer; at least one, and no more than the tie
  // can tell apart.
  const std::size_t batches = std::clamp<std::size_t>(memoryBytes / sizeof(Item) / kBatchPlaces, 1, kBatchLimit - 1);
  capacity_ = batches * kBatchPlaces;
  // One window for each of the 16 merged runs and one for the output take about half the memory: 4
  // MB gives 4194304 / 272 = 15420 records each. Very small budgets still get 16.
  readRecords_ = std::max<std::size_t>(memoryBytes / (kSpilledBytes * 2 * (kMergeFanIn + 1)), 16);
}

SpillSort::~SpillSort() { Discard(); }

void SpillSort::AddBatch(const SortRecord* records, int count) {
  assert(count >= 0 && count <= kBatchPlaces && !orderedOpen_);
  if (count <= 0) return;
  // A batch is never split between two buffers, since its tie numbers mean something only within
  // one.
  if (buffer_.size() + static_cast<std::size_t>(count) > capacity_) SpillBuffer();
  if (buffer_.capacity() < capacity_) buffer_.reserve(capacity_);
  // Equal orders: a later batch first, then the batch's own order.
  const uint32_t batchTie = (kBatchLimit - 1 - batchesInBuffer_) << 7;
  // Batch 0 gets ties from 0xFFFFFF80 up and batch 1 from 0xFFFFFF00 up, so batch 1 sorts first on
  // equal order. The third record of batch 0 with order 5 has the key 0x00000005FFFFFF82.
  for (int i = 0; i < count; ++i) {
    const uint64_t tie = batchTie | static_cast<uint32_t>(i);
    buffer_.push_back(Item{static_cast<uint64_t>(records[i].order) << 32 | tie, records[i].offset});
  }
  ++batchesInBuffer_;
}

// Repeated calls extend the same run until EndOrderedRun, so the records may come in pieces as
// long as the pieces are in order too. They go straight to the file and bypass the buffer.
void SpillSort::AddOrderedRun(const SortRecord* records, std::size_t count) {
  assert(buffer_.empty() && batchesInBuffer_ == 0);
  if (!orderedOpen_) {
    orderedOpen_ = true;
    ordered_ = Run{runs_.empty() ? 0 : runs_.back().first + runs_.back().count, 0};
  }
  if (failed_ || count == 0) return;
  std::vector<uint8_t> bytes;
  if (!OpenSpill(spill_, kSpillFile) || !WriteRecords(spill_, ordered_.first + ordered_.count, records, count, bytes)) {
    failed_ = true;
    return;
  }
  ordered_.count += static_cast<int64_t>(count);
}

void SpillSort::EndOrderedRun() {
  // An ordered run without records is not kept, so Finish can still take the path that needs no
  // file.
  if (orderedOpen_ && ordered_.count > 0) runs_.push_back(ordered_);
  orderedOpen_ = false;
}

bool SpillSort::OpenSpill(dos::File& file, const char* name) {
  bool& open = &file == &spill_ ? spillOpen_ : secondOpen_;
  // Truncation happens only at the first opening; later calls find the file open and leave its
  // runs alone.
  if (!open) open = file.Open(name, dos::OpenMode::ReadWriteTruncate);
  return open;
}

void SpillSort::SortBuffer() {
  // No two items of a buffer share a key, so the result is fixed although std::sort is not stable.
  std::sort(buffer_.begin(), buffer_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
}

void SpillSort::SpillBuffer() {
  if (buffer_.empty()) return;
  SortBuffer();
  const Run run{runs_.empty() ? 0 : runs_.back().first + runs_.back().count, static_cast<int64_t>(buffer_.size())};
  if (!failed_ && OpenSpill(spill_, kSpillFile)) {
    // The run goes where the last one ended.
    Output out(readRecords_, &spill_, nullptr, run.first);
    for (const Item& item : buffer_) out.Put(SortRecord{static_cast<uint32_t>(item.order >> 32), item.offset});
    if (!out.Flush()) failed_ = true;
  } else {
    failed_ = true;
  }
  // The buffer is emptied after a failure too, so gathering goes on within its memory until Finish
  // reports it.
  runs_.push_back(run);
  buffer_.clear();
  batchesInBuffer_ = 0;
}

// Each run has at most one head in the queue, its next unread record, and is queued again only
// after that record has been put out. Equal orders within a run therefore keep their sequence.
bool SpillSort::MergeRuns(dos::File& from, const Run* runs, int count, Output& out) {
  std::vector<RunReader> readers;
  readers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) readers.emplace_back(from, runs[i].first, runs[i].count, readRecords_);
  // Smallest order first; on equal orders the later run (the later batches).
  using Head = std::pair<uint32_t, int>;
  auto after = [](const Head& a, const Head& b) {
    // The queue keeps on top what comes after nothing else: of the heads (5, run 0) and (5, run
    // 2), run 2 is taken first.
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  std::priority_queue<Head, std::vector<Head>, decltype(after)> heads(after);
  bool failed = false;
  for (int i = 0; i < count; ++i)
    if (RunReader& reader = readers[static_cast<std::size_t>(i)]; reader.Fill(failed))
      heads.push({reader.Current().order, i});
  while (!heads.empty() && !failed) {
    const int i = heads.top().second;
    heads.pop();
    RunReader& reader = readers[static_cast<std::size_t>(i)];
    if (!out.Put(reader.Current())) return false;
    reader.Skip();
    if (reader.Fill(failed)) heads.push({reader.Current().order, i});
  }
  return !failed && out.Flush();
}

bool SpillSort::Finish(const std::function<bool(const SortRecord*, std::size_t)>& sink) {
  EndOrderedRun();
  bool ok = !failed_;
  if (ok && runs_.empty()) {
    // Everything in memory: handed out straight from the buffer.
    SortBuffer();
    Output out(readRecords_, nullptr, &sink);
    for (const Item& item : buffer_) {
      if (!out.Put(SortRecord{static_cast<uint32_t>(item.order >> 32), item.offset})) break;
    }
    ok = out.Flush();
  } else if (ok) {
    SpillBuffer();
    std::vector<Item>().swap(buffer_);
    dos::File* from = &spill_;
    dos::File* to = &secondSpill_;
    // 40 runs become groups of 16, 16 and 8, so one pass leaves 3. Groups are neighbouring runs,
    // which keeps runs_ ordered from oldest to newest. 300 runs need two passes, by way of 19 to
    // 2.
    while (ok && runs_.size() > static_cast<std::size_t>(kMergeFanIn)) {
      // One pass: each group of runs, in turn, becomes one run of the other file.
      ok = OpenSpill(*to, to == &spill_ ? kSpillFile : kSecondSpillFile) && to->Truncate(0);
      std::vector<Run> merged;
      Output out(readRecords_, to, nullptr);
      for (std::size_t g = 0; ok && g < runs_.size(); g += kMergeFanIn) {
        const int n = static_cast<int>(std::min<std::size_t>(kMergeFanIn, runs_.size() - g));
        const int64_t first = out.Written();
        ok = MergeRuns(*from, &runs_[g], n, out);
        merged.push_back(Run{first, out.Written() - first});
      }
      runs_ = std::move(merged);
      std::swap(from, to);
    }
    if (ok) {
      Output out(readRecords_, nullptr, &sink);
      // The swaps leave `from` at the file written last, which is the second one after an odd
      // number of passes.
      ok = MergeRuns(*from, runs_.data(), static_cast<int>(runs_.size()), out);
    }
    ok = ok && !failed_;
  }
  Discard();
  return ok;
}

// Resets the flags along with the data, so the object can gather again. The swap releases the
// buffer's storage, which clear() would keep; AddBatch reserves it anew.
void SpillSort::Discard() {
  std::vector<Item>().swap(buffer_);
  batchesInBuffer_ = 0;
  runs_.clear();
  orderedOpen_ = false;
  ordered_ = Run{0, 0};
  failed_ = false;
  if (spillOpen_) {
    spill_.Close();
    dos::RemoveFile(kSpillFile);
    spillOpen_ = false;
  }
  if (secondOpen_) {
    secondSpill_.Close();
    dos::RemoveFile(kSecondSpillFile);
    secondOpen_ = false;
  }
}

}  // namespace query
