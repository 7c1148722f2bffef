#pragma once
// A group of the chart as the groups file "grs.dat" stores it, and the
// nature code that decides where its balance goes in the reports.
#include <cstddef>
#include <cstdint>

namespace common {

class ByteReader;
class ByteWriter;

// A byte in the tables and the chart block; 16 bits in a GroupRecord.
enum GroupNature : uint8_t {
  kAsset = 0,
  kLiability = 1,
  kIndirectExpense = 2,
  kIndirectIncome = 3,
  kDirectExpense = 4,
  kDirectIncome = 5,
};
constexpr int kGroupNatureCount = 6;

// Group and account names: a 42-byte slot, at most 41 characters.
constexpr std::size_t kChartNameSize = 42;
constexpr std::size_t kChartNameMaxLength = kChartNameSize - 1;

struct GroupRecord {
  char name[kChartNameSize] = {};  // NUL-terminated, zero-padded
  int16_t parent = 0;
  int16_t nature = 0;  // only the low byte is taken on reading
};
constexpr std::size_t kGroupRecordSize = 46;
static_assert(kChartNameSize + 2 + 2 == kGroupRecordSize);

// The file's count and one record: what the groups file is read and written through.
struct GroupRecordBuffer {
  int16_t count = 0;
  GroupRecord record{};
  // Empties the given buffer (count 0, a zero record) and returns it.
  static GroupRecordBuffer& Create(GroupRecordBuffer& storage);
};
constexpr std::size_t kGroupRecordBufferSize = 48;
static_assert(2 + kGroupRecordSize == kGroupRecordBufferSize);

void EncodeGroupRecord(ByteWriter& out, const GroupRecord& record);
// Reads 46 bytes; the name comes back terminated. `terminated` tells whether
// the stored slot held its own NUL (a slot without one is damage).
GroupRecord DecodeGroupRecord(ByteReader& in, bool* terminated = nullptr);

}  // namespace common
