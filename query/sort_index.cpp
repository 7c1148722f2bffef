/*
 * Gathers key and offset pairs, sorts them in memory and leaves a copy of the sorted run on disk.
 * Add fills a batch, Flush orders it and appends it to entries_, and the first Next or Move after
 * that sorts all entries and writes the run. Reading then goes through entries_ by the position
 * reading_, not back through the file.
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

template <typename KeyKind>
SortIndex<KeyKind>* SortIndex<KeyKind>::Create(SortIndex* storage) {
  // Storage that is passed in must already be a constructed object; no constructor runs on it
  // here.
  SortIndex* index = storage ? storage : new (std::nothrow) SortIndex;
  if (!index) return nullptr;
  index->ascending_ = sortAscending;
  const bool second = OpenEmptied(index->streamSecond_, index->runB_);
  const bool first = OpenEmptied(index->streamFirst_, index->runA_);
  index->failed_ = !first || !second;
  return index;
}

template <typename KeyKind>
void SortIndex<KeyKind>::Destroy(SortIndex* index, int16_t flags) {
  if (!index) return;
  index->streamFirst_.Close();
  index->streamSecond_.Close();
  if (flags & 1) delete index;
}

template <typename KeyKind>
void SortIndex<KeyKind>::Add(const Key& key, int32_t offset) {
  key_[count_] = key;
  offset_[count_] = offset;
  if (++count_ == kSortBatchSize) Flush();
}

// std::sort does not keep equal entries in order, so batch and position settle every tie; no two
// entries share both. Later batches come first in either direction.
template <typename KeyKind>
bool SortIndex<KeyKind>::Before(const Entry& a, const Entry& b) const {
  const bool aFirst = ascending_ ? KeyKind::Less(a.key, b.key) : KeyKind::Less(b.key, a.key);
  const bool bFirst = ascending_ ? KeyKind::Less(b.key, a.key) : KeyKind::Less(a.key, b.key);
  if (aFirst != bFirst) return aFirst;
  // Equal keys: the merge puts the newer batch first and keeps each
  // batch's own order.
  if (a.batch != b.batch) return a.batch > b.batch;
  return a.position < b.position;
}

template <typename KeyKind>
void SortIndex<KeyKind>::Flush() {
  // The batch's exchange sort decides the order of its equal keys.
  for (int i = 0; i + 1 < count_; ++i) {
    // Equal keys can change places: 5a, 5b, 3 becomes 3, 5b, 5a when 5a is swapped with 3. A
    // stable sort here would change the order of the result.
    for (int j = i + 1; j < count_; ++j) {
      const bool swap = ascending_ ? KeyKind::Less(key_[j], key_[i]) : KeyKind::Less(key_[i], key_[j]);
      if (!swap) continue;
      std::swap(key_[i], key_[j]);
      std::swap(offset_[i], offset_[j]);
    }
  }
  for (int i = 0; i < count_; ++i) entries_.push_back(Entry{key_[i], offset_[i], batches_, i});
  ++batches_;
  count_ = 0;
  // One batch makes "srt126tm" the run file, a second makes it "srt23" again.
  std::swap(runA_, runB_);
  runWritten_ = false;
}

template <typename KeyKind>
void SortIndex<KeyKind>::WriteRun() {
  if (runWritten_) return;
  runWritten_ = true;
  std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) { return Before(a, b); });
  if (failed_) return;
  std::vector<uint8_t> bytes(entries_.size() * kEntryBytes);
  uint8_t* at = bytes.data();
  for (const Entry& e : entries_) {
    KeyKind::Encode(e.key, at);
    PutLittleEndian(static_cast<uint32_t>(e.offset), 4, at + KeyKind::kBytes);
    at += kEntryBytes;
  }
  dos::File& run = StreamOf(runA_);
  dos::File& previous = StreamOf(runB_);
  run.Clear();
  previous.Clear();
  // Truncating to the written size removes the tail of any longer content. A failure at one step
  // skips the rest and marks the index failed, after which Next and Move deliver nothing.
  const bool written = run.Seek(0) && run.Write(bytes.data(), bytes.size()) &&
                       run.Truncate(static_cast<int64_t>(bytes.size())) && previous.Truncate(0);
  if (!written || run.Bad() || previous.Bad()) failed_ = true;
}

template <typename KeyKind>
bool SortIndex<KeyKind>::Next(Key& key, int32_t& offset) {
  if (count_ > 0) {
    Flush();
    Rewind();
  }
  WriteRun();
  // A failure looks like the end here, so callers have to ask Failed.
  if (failed_ || reading_ >= entries_.size()) return true;
  key = entries_[reading_].key;
  offset = entries_[reading_].offset;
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
  const int64_t size = static_cast<int64_t>(entries_.size()) * kEntryBytes;
  const int64_t target = static_cast<int64_t>(reading_) * kEntryBytes + static_cast<int64_t>(delta) * kEntryBytes;
  // The target must leave an entry to read, so after a successful Move the following Next returns
  // one; an empty run refuses every move. With 4-byte keys an entry has 8 bytes: position 20 and
  // delta -11 give 160 - 88 = 72, which is position 9.
  if (failed_ || target < 0 || target > size - kEntryBytes) {
    ShowOkBox("Can't Go To New Destination", 200, 200, 450, 260);
    return false;
  }
  reading_ = static_cast<std::size_t>(target / kEntryBytes);
  return true;
}

template class SortIndex<NumberKey>;
template class SortIndex<DateKey>;
template class SortIndex<AccountKey>;

}  // namespace query
