#pragma once
// A voucher line: in memory a link of an EntryLineList, in the exchange
// file a 48-byte record.
#include <cstdint>

#include "common/packed_date.h"

namespace entries {

constexpr int kEntryLineTextSize = 27;
constexpr int kEntryLineSize = kEntryLineTextSize + common::kPackedDateSize + 2 + 8 + 4 + 4;
static_assert(kEntryLineSize == 48);

// Flag bits of a line: bit 0 side, bits 1-13 account, bits 14-15 kept.
constexpr uint16_t kLineCredit = 1u << 0;
constexpr int kLineAccountShift = 1;
constexpr uint16_t kLineAccountMask = 0x1FFF;
constexpr uint16_t kLineKeptBits = 0xC000;

struct EntryLine {
  char text[kEntryLineTextSize];
  common::PackedDate date;
  uint16_t flags;
  double amount;
  uint32_t voucherNumber;
  EntryLine* next;

  // Text " ", debit, account 0, date currentDate, next null; amount,
  // voucher number and bits 14-15 unset. With no storage it allocates
  // (none when that fails).
  static EntryLine* Create(EntryLine* storage);

  bool IsCredit() const { return flags & kLineCredit; }
  int Account() const { return (flags >> kLineAccountShift) & kLineAccountMask; }
  void SetCredit(bool credit);
  void SetAccount(int account);
};

// The exchange form: `next` is written 1 when more lines follow (the
// caller says so), 0 on the last line.
void EncodeEntryLine(const EntryLine& line, bool moreLines, uint8_t bytes[kEntryLineSize]);
// Decodes a received line; its `next` is null, `moreLines` tells whether
// the sender's next field was non-zero. The text is always terminated.
EntryLine DecodeEntryLine(const uint8_t bytes[kEntryLineSize], bool& moreLines);

// The posting program's buffer through which a voucher is sent,
// currentEntryLine, is part of the entries state (entries_file.h).

}  // namespace entries
