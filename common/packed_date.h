#pragma once
// The one date type of the system: three bytes holding a 24-bit little-endian
// value, year in bits 0-14, day in bits 15-19, month in bits 20-23. Values,
// no validation: whatever was stored compares like any other date.
#include <cstdint>

namespace common {

class ByteReader;
class ByteWriter;

constexpr int kPackedDateSize = 3;

// The run-time library's date record, as its date query returns it.
struct DosDate {
  int16_t year;
  int8_t day;
  int8_t month;
};

struct PackedDate {
  uint16_t year;  // 15 bits
  uint8_t day;    // 5 bits
  uint8_t month;  // 4 bits

  static void SetFromDosDate(PackedDate& date, const DosDate& dosDate);
  static PackedDate Assign(PackedDate& date, const PackedDate& source);
  static uint8_t IsAfter(const PackedDate& a, const PackedDate& b);
  static uint8_t Differs(const PackedDate& a, const PackedDate& b);
  static uint8_t IsBefore(const PackedDate& a, const PackedDate& b);
  static uint8_t IsNotBefore(const PackedDate& a, const PackedDate& b);
  static uint8_t IsNotAfter(const PackedDate& a, const PackedDate& b);
  // The 24-bit value; equal numbers exactly for equal dates, not ordered.
  static int32_t ToInteger(const PackedDate& date);
  // The query's number-to-date conversions: they leave the date as it was.
  static void AssignLong(PackedDate& date, int32_t value);
  static void AssignInteger(PackedDate& date, int16_t value);
};

// The three stored bytes of a date and back.
void EncodePackedDate(const PackedDate& date, uint8_t bytes[kPackedDateSize]);
PackedDate DecodePackedDate(const uint8_t bytes[kPackedDateSize]);
void WritePackedDate(ByteWriter& out, const PackedDate& date);
PackedDate ReadPackedDate(ByteReader& in);

// Today's date of the machine's clock.
PackedDate TodayPackedDate();

}  // namespace common
