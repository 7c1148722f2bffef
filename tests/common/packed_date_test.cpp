/*
 * Checks the three-byte date: its bit layout, its way through the byte codec, its comparisons and
 * its conversions. The bytes, lowest first, form a 24-bit number with the year in bits 0 to 14,
 * the day in 15 to 19 and the month in 20 to 23. Nothing checks that a date exists, so any values
 * that fit their fields survive a round trip.
 */
#include "common/packed_date.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace {

constexpr auto D = &fixture::Date;

struct ByteCase {
  int day, month, year;
  uint8_t b0, b1, b2;
};

TEST(PackedDate, StoredBytes) {
  // For 25-12-2003 the number is 2003 + 25 * 32768 + 12 * 1048576 = 0xCC87D3, stored as D3 87 CC.
  // The row of all FF has each field at its largest value.
  const ByteCase cases[] = {
      {25, 12, 2003, 0xD3, 0x87, 0xCC},  // the documented example
      {1, 1, 2000, 0xD0, 0x87, 0x10},   {31, 15, 32767, 0xFF, 0xFF, 0xFF},
      {0, 0, 0, 0x00, 0x00, 0x00},      {31, 2, 2003, 0xD3, 0x87, 0x2F},  // not a real date, stored all the same
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day << "-" << c.month << "-" << c.year);
    uint8_t bytes[kPackedDateSize];
    EncodePackedDate(D(c.day, c.month, c.year), bytes);
    EXPECT_EQ(bytes[0], c.b0);
    EXPECT_EQ(bytes[1], c.b1);
    EXPECT_EQ(bytes[2], c.b2);
    PackedDate back = DecodePackedDate(bytes);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.year, c.year);
    // The integer is the same three bytes read low byte first; the full FF row must give 0xFFFFFF
    // and not a negative number.
    EXPECT_EQ(PackedDate::ToInteger(back), c.b0 | c.b1 << 8 | c.b2 << 16);
  }
}

TEST(PackedDate, ThroughTheByteCodec) {
  ByteWriter out;
  WritePackedDate(out, D(25, 12, 2003));
  ASSERT_EQ(out.Size(), 3u);
  ByteReader in(out.Data());
  PackedDate back = ReadPackedDate(in);
  EXPECT_FALSE(PackedDate::Differs(back, D(25, 12, 2003)));
  EXPECT_TRUE(in.Ok());
}

struct OrderCase {
  PackedDate a, b;
  int order;  // -1 a before b, 0 equal, 1 a after b
};

TEST(PackedDate, ComparisonsGoByYearMonthDay) {
  // The stored integer cannot serve for ordering, because the month sits in its top bits:
  // 1-12-2003 gives a larger number than 31-1-2004 although it is earlier.
  const OrderCase cases[] = {
      {D(31, 12, 2002), D(1, 1, 2003), -1}, {D(1, 2, 2003), D(31, 1, 2003), 1},
      {D(15, 6, 2003), D(15, 6, 2003), 0},  {D(1, 12, 2003), D(31, 1, 2004), -1},  // the year decides before the month
      {D(2, 3, 2003), D(1, 3, 2003), 1},    {D(0, 0, 2003), D(31, 15, 2002), 1},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.a.day) << "-" << int(c.a.month) << "-" << c.a.year << " vs "
                                    << int(c.b.day) << "-" << int(c.b.month) << "-" << c.b.year);
    EXPECT_EQ(PackedDate::IsBefore(c.a, c.b), c.order < 0);
    EXPECT_EQ(PackedDate::IsAfter(c.a, c.b), c.order > 0);
    EXPECT_EQ(PackedDate::Differs(c.a, c.b), c.order != 0);
    EXPECT_EQ(PackedDate::IsNotBefore(c.a, c.b), c.order >= 0);
    EXPECT_EQ(PackedDate::IsNotAfter(c.a, c.b), c.order <= 0);
  }
}

TEST(PackedDate, ToIntegerTellsDatesApart) {
  EXPECT_EQ(PackedDate::ToInteger(D(25, 12, 2003)), 0xCC87D3);
  EXPECT_NE(PackedDate::ToInteger(D(25, 12, 2003)), PackedDate::ToInteger(D(26, 12, 2003)));
  EXPECT_NE(PackedDate::ToInteger(D(25, 12, 2003)), PackedDate::ToInteger(D(25, 12, 2004)));
}

TEST(PackedDate, SetFromDosDateMasksTheFields) {
  PackedDate d{};
  PackedDate::SetFromDosDate(d, DosDate{2003, 25, 12});
  EXPECT_FALSE(PackedDate::Differs(d, D(25, 12, 2003)));
  // Each value keeps only the bits of its field: -1 becomes 0x7FFF in 15 bits, day 33 becomes 33 -
  // 32 = 1 and month 17 becomes 17 - 16 = 1.
  PackedDate::SetFromDosDate(d, DosDate{-1, 33, 17});
  EXPECT_EQ(d.year, 0x7FFF);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.month, 1);
}

TEST(PackedDate, AssignCopiesAndTheNumberConversionsChangeNothing) {
  PackedDate d = D(1, 1, 1999);
  PackedDate copy = PackedDate::Assign(d, D(25, 12, 2003));
  EXPECT_FALSE(PackedDate::Differs(d, D(25, 12, 2003)));
  EXPECT_FALSE(PackedDate::Differs(copy, d));
  // Neither call may touch the date, although it is passed as the target.
  PackedDate::AssignLong(d, 12345678);
  PackedDate::AssignInteger(d, 42);
  EXPECT_FALSE(PackedDate::Differs(d, D(25, 12, 2003)));
}

}  // namespace
