#pragma once
// The 44-byte record of the entries file: a slice of the voucher's
// narration, the flags, the date, the amount and the voucher number.
#include <cstdint>

#include "common/packed_date.h"

namespace entries {

constexpr int kEntryTextSize = 27;
constexpr int kEntryRecordSize = kEntryTextSize + 2 + common::kPackedDateSize + 8 + 4;
static_assert(kEntryRecordSize == 44);

// Flag bits of a record.
constexpr uint16_t kEntryDeleted = 1u << 0;
constexpr uint16_t kEntryCredit = 1u << 1;
constexpr uint16_t kEntryMoreRecords = 1u << 2;
constexpr int kEntryAccountShift = 3;
constexpr uint16_t kEntryAccountMask = 0x1FFF;  // 13 bits

struct EntryRecord {
  char text[kEntryTextSize];
  uint16_t flags;
  common::PackedDate date;
  double amount;
  uint32_t voucherNumber;

  // Text " ", not deleted, no more records, today's date; the rest unset.
  static EntryRecord* Create(EntryRecord* storage);

  bool IsDeleted() const { return flags & kEntryDeleted; }
  bool IsCredit() const { return flags & kEntryCredit; }
  bool HasMoreRecords() const { return flags & kEntryMoreRecords; }
  int Account() const { return (flags >> kEntryAccountShift) & kEntryAccountMask; }
};

void EncodeEntryRecord(const EntryRecord& record, uint8_t bytes[kEntryRecordSize]);
// The text is always terminated within its slot.
EntryRecord DecodeEntryRecord(const uint8_t bytes[kEntryRecordSize]);

// The fields a pass over balances needs, decoded as DecodeEntryRecord
// decodes them; the narration slice and the voucher number are passed over.
struct EntryRecordFields {
  uint16_t flags;
  common::PackedDate date;
  double amount;
};
EntryRecordFields DecodeEntryRecordFields(const uint8_t bytes[kEntryRecordSize]);

}  // namespace entries
