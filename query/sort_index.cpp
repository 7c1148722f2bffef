/*
 * Gathers key and offset pairs in small batches, feeds them to an external sort as plain 32-bit
 * order numbers, and reads the finished run back from disk through a window in memory. Add and
 * Flush fill the sort; Next and Move flush what is pending, then have WriteRun put the run on disk
 * if a batch came in since the last time. A failure sets failed_, which stays set: Next then
 * reports the end and Move refuses.
 */
#include "query/sort_index.h"

#include <algorithm>
#include <new>

#include "common/ok_box.h"
#include "query/query_state.h"

using namespace common;

namespace query {

const char* const kFirstRunFile = "srt23";
const char* const kSecondRunFile = "srt126tm";

namespace {

void PutLittleEndian(uint64_t value, int bytes, uint8_t* out) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian(const uint8_t* in, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
  return value;
}

bool OpenEmptied(dos::File& stream, const std::string& name) {
  if (stream.Open(name, dos::OpenMode::ReadWriteTruncate)) return true;
  dos::PrintOut("\nerror file open");
  dos::WaitChar();
  return false;
}

}  // namespace

void NumberKey::Encode(Key key, uint8_t* out) { PutLittleEndian(key, kBytes, out); }
void DateKey::Encode(const Key& key, uint8_t* out) { EncodePackedDate(key, out); }
void AccountKey::Encode(Key key, uint8_t* out) { PutLittleEndian(static_cast<uint16_t>(key), kBytes, out); }

void NumberKey::EncodeOrder(uint32_t order, uint8_t* out) { Encode(order, out); }
// Order flips the sign bit so that negative accounts sort first as unsigned numbers: -1 becomes
// 0x7FFF and 0 becomes 0x8000. The same flip here restores the account.
void AccountKey::EncodeOrder(uint32_t order, uint8_t* out) { Encode(static_cast<int16_t>(order ^ 0x8000u), out); }

// Year fills the bits from 9 up, month bits 5 to 8, day bits 0 to 4: year field 10, month 3, day
// 15 give 5120 + 96 + 15 = 5231.
uint32_t DateKey::Order(const Key& key) { return (key.year & 0x7FFFu) << 9 | (key.month & 15u) << 5 | (key.day & 31u); }

void DateKey::EncodeOrder(uint32_t order, uint8_t* out) {
  PackedDate date{};
  date.year = static_cast<uint16_t>(order >> 9);
  date.month = static_cast<uint8_t>(order >> 5 & 15u);
  date.day = static_cast<uint8_t>(order & 31u);
  Encode(date, out);
}

NumberKey::Key NumberKey::Decode(const uint8_t* in) { return GetLittleEndian(in, kBytes); }
DateKey::Key DateKey::Decode(const uint8_t* in) { return DecodePackedDate(in); }
AccountKey::Key AccountKey::Decode(const uint8_t* in) { return static_cast<int16_t>(GetLittleEndian(in, kBytes)); }

template <typename KeyKind>
SortIndex<KeyKind>* SortIndex<KeyKind>::Create(SortIndex* storage) {
  SortIndex* index = storage ? storage : new (std::nothrow) SortIndex;
  if (!index) return nullptr;
  // The direction is copied, so a later change of sortAscending leaves this index as it is.
  index->ascending_ = queryState.sortAscending;
  const bool second = OpenEmptied(index->streamSecond_, index->runB_);
  const bool first = OpenEmptied(index->streamFirst_, index->runA_);
  index->failed_ = !first || !second;
  return index;
}

template <typename KeyKind>
void SortIndex<KeyKind>::Destroy(SortIndex* index, int16_t flags) {
  if (!index) return;
  index->sort_->Discard();
  index->streamFirst_.Close();
  index->streamSecond_.Close();
  // Storage the caller passed to Create must come with bit 0 clear, as delete is only for an index
  // Create allocated.
  if (flags & 1) delete index;
}

template <typename KeyKind>
void SortIndex<KeyKind>::SetMemoryBudget(std::size_t bytes) {
  sort_ = std::make_unique<SpillSort>(bytes);
}

template <typename KeyKind>
int32_t SortIndex<KeyKind>::OffsetOf(const uint8_t* entry) {
  return static_cast<int32_t>(GetLittleEndian(entry + KeyKind::kBytes, 4));
}

template <typename KeyKind>
void SortIndex<KeyKind>::Add(const Key& key, int32_t offset) {
  key_[count_] = key;
  offset_[count_] = offset;
  // Flushing as soon as the batch is full keeps count_ below the array size at every entry to Add.
  if (++count_ == kSortBatchSize) Flush();
}

template <typename KeyKind>
void SortIndex<KeyKind>::Flush() {
  // The batch's exchange sort decides the order of its equal keys.
  for (int i = 0; i + 1 < count_; ++i) {
    for (int j = i + 1; j < count_; ++j) {
      // Equal keys are not swapped with each other, yet may still change places: ascending 2a, 2b,
      // 1 first swaps 2a with 1 and ends as 1, 2b, 2a.
      const bool swap = ascending_ ? KeyKind::Less(key_[j], key_[i]) : KeyKind::Less(key_[i], key_[j]);
      if (!swap) continue;
      std::swap(key_[i], key_[j]);
      std::swap(offset_[i], offset_[j]);
    }
  }
  // Entries added after reading began: the batch merges with the whole run.
  if (runWritten_ && total_ > 0) TakeBackRun();
  SortRecord batch[kSortBatchSize];
  for (int i = 0; i < count_; ++i) {
    batch[i] = SortRecord{Directed(KeyKind::Order(key_[i])), offset_[i]};
  }
  sort_->AddBatch(batch, count_);
  total_ += static_cast<std::size_t>(count_);
  count_ = 0;
  // Must follow TakeBackRun, which reads the old run under runA_; the next WriteRun fills the
  // other file.
  std::swap(runA_, runB_);
  runWritten_ = false;
}

template <typename KeyKind>
void SortIndex<KeyKind>::TakeBackRun() {
  std::vector<SortRecord> records;
  for (std::size_t at = 0; at < total_; ++at) {
    if (!Window(at)) {
      failed_ = true;
      break;
    }
    const uint8_t* entry = &window_[(at - windowFirst_) * kEntryBytes];
    records.push_back(SortRecord{Directed(KeyKind::Order(KeyKind::Decode(entry))), OffsetOf(entry)});
    // A piece is 128 * 64 = 8192 entries, as many as a full window; the last piece may be shorter.
    if (records.size() == kSortBatchSize * 64 || at + 1 == total_) {
      sort_->AddOrderedRun(records.data(), records.size());
      records.clear();
    }
  }
  sort_->EndOrderedRun();
  window_.clear();
}

template <typename KeyKind>
void SortIndex<KeyKind>::WriteRun() {
  if (runWritten_) return;
  // Set before the work, so a failed write is not tried again by the next read.
  runWritten_ = true;
  window_.clear();
  dos::File& run = StreamOf(runA_);
  dos::File& previous = StreamOf(runB_);
  if (failed_) {
    sort_->Discard();
    return;
  }
  run.Clear();
  previous.Clear();
  int64_t written = 0;
  std::vector<uint8_t> bytes;
  const bool sorted = sort_->Finish([&](const SortRecord* records, std::size_t n) {
    bytes.resize(n * kEntryBytes);
    uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < n; ++i, at += kEntryBytes) {
      // Directed a second time undoes the first: descending, order 5 was sorted as 0xFFFFFFFA and
      // comes back as 5.
      KeyKind::EncodeOrder(Directed(records[i].order), at);
      PutLittleEndian(static_cast<uint32_t>(records[i].offset), 4, at + KeyKind::kBytes);
    }
    if (!run.Seek(written) || !run.Write(bytes.data(), bytes.size())) return false;
    written += static_cast<int64_t>(bytes.size());
    return true;
  });
  // The run counts as whole only at its exact length: three number keys of 4 + 4 bytes make 24.
  const int64_t size = static_cast<int64_t>(total_) * kEntryBytes;
  const bool whole = sorted && written == size && run.Truncate(size) && previous.Truncate(0);
  if (!whole || run.Bad() || previous.Bad()) failed_ = true;
}

template <typename KeyKind>
bool SortIndex<KeyKind>::Window(std::size_t at) {
  const std::size_t have = window_.size() / kEntryBytes;
  if (at >= windowFirst_ && at < windowFirst_ + have) return true;
  constexpr std::size_t kWindowEntries = 8192;
  // Callers keep at below total_, or this unsigned difference would wrap.
  const std::size_t n = std::min(kWindowEntries, total_ - at);
  window_.resize(n * kEntryBytes);
  windowFirst_ = at;
  dos::File& run = StreamOf(runA_);
  run.Clear();
  if (run.Seek(static_cast<int64_t>(at) * kEntryBytes) && run.Read(window_.data(), window_.size()) == window_.size())
    return true;
  // Emptied so that a later call cannot take the unread bytes for entries.
  window_.clear();
  return false;
}

template <typename KeyKind>
bool SortIndex<KeyKind>::Next(Key& key, int32_t& offset) {
  // An entry added in the middle of reading sends the reader back to the start, since the merge
  // may shift every position.
  if (count_ > 0) {
    Flush();
    Rewind();
  }
  WriteRun();
  if (failed_ || reading_ >= total_) return true;
  // A run that cannot be read back ends here, and says so.
  if (!Window(reading_)) {
    failed_ = true;
    return true;
  }
  const uint8_t* entry = &window_[(reading_ - windowFirst_) * kEntryBytes];
  key = KeyKind::Decode(entry);
  offset = OffsetOf(entry);
  ++reading_;
  return false;
}

template <typename KeyKind>
void SortIndex<KeyKind>::Rewind() {
  reading_ = 0;
}

template <typename KeyKind>
bool SortIndex<KeyKind>::Move(int32_t delta) {
  if (count_ > 0) {
    Flush();
    Rewind();
  }
  WriteRun();
  const int64_t size = static_cast<int64_t>(total_) * kEntryBytes;
  // reading_ is already past the entry last returned, so Move(-1) makes Next return that one
  // again. With ten 8-byte entries the highest target is 72, the last entry; an empty run refuses
  // every move.
  const int64_t target = static_cast<int64_t>(reading_) * kEntryBytes + static_cast<int64_t>(delta) * kEntryBytes;
  if (failed_ || target < 0 || target > size - kEntryBytes) {
    ShowOkBox("Can't Go To New Destination", 200, 200, 450, 260);
    return false;
  }
  reading_ = static_cast<std::size_t>(target / kEntryBytes);
  return true;
}

// The member bodies are in this file, so another key kind needs its own instantiation here.
template class SortIndex<NumberKey>;
template class SortIndex<DateKey>;
template class SortIndex<AccountKey>;

}  // namespace query
