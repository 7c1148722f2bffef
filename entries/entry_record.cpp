/*
 * Converts entry records between memory and their 44 bytes on disk. The full encoder and decoder
 * share one field order, while the partial decoder jumps to fixed offsets for flags, date and
 * amount, so a layout change must reach all three.
 */
#include "entries/entry_record.h"

#include <cstring>
#include <new>

#include "common/byte_codec.h"

using namespace common;

namespace entries {

EntryRecord* EntryRecord::Create(EntryRecord* storage) {
  EntryRecord* record = storage ? storage : new (std::nothrow) EntryRecord;
  if (!record) return nullptr;
  std::memset(record->text, 0, sizeof record->text);
  record->text[0] = ' ';
  // No bits are kept here, unlike in EntryLine::Create. Amount and voucher number are left for the
  // caller to fill.
  record->flags = 0;
  record->date = TodayPackedDate();
  return record;
}

// Flags precede the date here, but follow it in the exchange line, so the two forms cannot be
// copied into each other as bytes.
void EncodeEntryRecord(const EntryRecord& record, uint8_t bytes[kEntryRecordSize]) {
  ByteWriter out;
  out.TextSlot(record.text, kEntryTextSize);
  out.U16(record.flags);
  WritePackedDate(out, record.date);
  out.F64(record.amount);
  out.U32(record.voucherNumber);
  std::memcpy(bytes, out.Data().data(), kEntryRecordSize);
}

EntryRecord DecodeEntryRecord(const uint8_t bytes[kEntryRecordSize]) {
  ByteReader in(bytes, kEntryRecordSize);
  EntryRecord record;
  in.TextSlot(record.text, kEntryTextSize);
  record.flags = in.U16();
  record.date = ReadPackedDate(in);
  record.amount = in.F64();
  record.voucherNumber = in.U32();
  return record;
}

namespace {
// Field offsets of the record: text 0-26, flags 27-28, date 29-31, amount
// 32-39, voucher number 40-43.
constexpr std::size_t kFlagsAt = kEntryTextSize;
constexpr std::size_t kDateAt = kFlagsAt + 2;
constexpr std::size_t kAmountAt = kDateAt + kPackedDateSize;
// 32 + 8 + 4 = 44: a field that changes size stops the build here.
static_assert(kAmountAt + 8 + 4 == static_cast<std::size_t>(kEntryRecordSize));
}  // namespace

EntryRecordFields DecodeEntryRecordFields(const uint8_t bytes[kEntryRecordSize]) {
  EntryRecordFields fields;
  ByteReader flags(bytes + kFlagsAt, 2);
  fields.flags = flags.U16();
  fields.date = DecodePackedDate(bytes + kDateAt);
  ByteReader amount(bytes + kAmountAt, 8);
  fields.amount = amount.F64();
  return fields;
}

}  // namespace entries
