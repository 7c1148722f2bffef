/*
 * Packs a date into three bytes, unpacks it, and compares dates field by field. The stream calls
 * and ToInteger go through the encode and decode pair, so the bit layout is held there alone and
 * the two must change together. Encoding masks each field to its width, so a value too wide loses
 * its high bits instead of spilling into the next field. Comparison takes the fields as they
 * stand, unmasked.
 */
#include "common/packed_date.h"

#include "common/byte_codec.h"
#include "platform/clock.h"

namespace common {

namespace {

// Year, then month, then day: -1, 0 or 1.
int Compare(const PackedDate& a, const PackedDate& b) {
  if (a.year != b.year) return a.year < b.year ? -1 : 1;
  if (a.month != b.month) return a.month < b.month ? -1 : 1;
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  return 0;
}

}  // namespace

void PackedDate::SetFromDosDate(PackedDate& date, const DosDate& dosDate) {
  // Cut to the stored widths here, so a date set this way comes through encoding and decoding
  // unchanged.
  date.year = static_cast<uint16_t>(dosDate.year & 0x7FFF);
  date.day = static_cast<uint8_t>(dosDate.day & 0x1F);
  date.month = static_cast<uint8_t>(dosDate.month & 0xF);
}

PackedDate PackedDate::Assign(PackedDate& date, const PackedDate& source) {
  date.year = source.year;
  date.month = source.month;
  date.day = source.day;
  return date;
}

uint8_t PackedDate::IsAfter(const PackedDate& a, const PackedDate& b) { return Compare(a, b) > 0; }
uint8_t PackedDate::Differs(const PackedDate& a, const PackedDate& b) { return Compare(a, b) != 0; }
uint8_t PackedDate::IsBefore(const PackedDate& a, const PackedDate& b) { return Compare(a, b) < 0; }
uint8_t PackedDate::IsNotBefore(const PackedDate& a, const PackedDate& b) { return Compare(a, b) >= 0; }
uint8_t PackedDate::IsNotAfter(const PackedDate& a, const PackedDate& b) { return Compare(a, b) <= 0; }

// The year sits in the lowest bits, so a later date can give a smaller number: 31 January 2021
// gives 2066405, 1 February 2020 gives 2131940. Use the comparisons above for order.
int32_t PackedDate::ToInteger(const PackedDate& date) {
  uint8_t bytes[kPackedDateSize];
  EncodePackedDate(date, bytes);
  return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
}

void PackedDate::AssignLong(PackedDate&, int32_t) {}
void PackedDate::AssignInteger(PackedDate&, int16_t) {}

void EncodePackedDate(const PackedDate& date, uint8_t bytes[kPackedDateSize]) {
  // 15 March 2024 is 0x7E8 + 0x78000 + 0x300000 = 0x3787E8, stored as E8 87 37.
  uint32_t v = (date.year & 0x7FFFu) | (date.day & 0x1Fu) << 15 | (date.month & 0xFu) << 20;
  bytes[0] = static_cast<uint8_t>(v);
  bytes[1] = static_cast<uint8_t>(v >> 8);
  bytes[2] = static_cast<uint8_t>(v >> 16);
}

PackedDate DecodePackedDate(const uint8_t bytes[kPackedDateSize]) {
  uint32_t v = bytes[0] | bytes[1] << 8 | static_cast<uint32_t>(bytes[2]) << 16;
  PackedDate date;
  date.year = static_cast<uint16_t>(v & 0x7FFF);
  date.day = static_cast<uint8_t>(v >> 15 & 0x1F);
  date.month = static_cast<uint8_t>(v >> 20 & 0xF);
  return date;
}

void WritePackedDate(ByteWriter& out, const PackedDate& date) {
  uint8_t bytes[kPackedDateSize];
  EncodePackedDate(date, bytes);
  out.Bytes(bytes, sizeof bytes);
}

PackedDate ReadPackedDate(ByteReader& in) {
  uint8_t bytes[kPackedDateSize];
  in.Bytes(bytes, sizeof bytes);
  return DecodePackedDate(bytes);
}

PackedDate TodayPackedDate() {
  clk::DateTime now = clk::Now();
  PackedDate date;
  // DosDate's fields run year, day, month, so the day goes in before the month.
  PackedDate::SetFromDosDate(
      date, DosDate{static_cast<int16_t>(now.year), static_cast<int8_t>(now.day), static_cast<int8_t>(now.month)});
  return date;
}

}  // namespace common
