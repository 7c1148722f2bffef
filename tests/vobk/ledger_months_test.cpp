/*
 * Runs the monthly summary (1), a month's voucher list (6) and the lookup of a listed voucher (7)
 * on small books and checks the bytes they reply. A request is packed field by field, and Run
 * leaves the answer in reply, which Count and Slot pick apart by byte offset. A summary reply
 * holds the count, an 80-byte title, 62-byte month rows, the graph flag, 12 bytes a bar when the
 * flag is 1, and the scale line. Tests that need vouchers write them before the run.
 */
#include <gtest/gtest.h>

#include "vobk/ledger_rows.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

class LedgerTest : public VobkTest {
 protected:
  // The brought forward amount is where the first row's balance starts: with 50 and a debit of
  // 400, April closes at 450.
  int Summary(int16_t account, double broughtForward) {
    ByteWriter request;
    request.I16(account);
    request.F64(broughtForward);
    return Run(1, request);
  }
  int16_t Count() const { return static_cast<int16_t>(reply[0] | reply[1] << 8); }
  // The text ends at the first NUL or after size bytes, because a slot filled to its last byte has
  // no terminator and reading on would run into the next field.
  std::string Slot(std::size_t at, std::size_t size) const {
    const char* p = reinterpret_cast<const char*>(reply.data() + at);
    return std::string(p, strnlen(p, size));
  }
  // The month row counts from the month the period starts in. Here the 62-byte rows follow the
  // count directly, at offset 2, and the title comes after the last of them.
  int MonthVouchers(int16_t monthRow, int16_t account) {
    ByteWriter request;
    request.I16(monthRow);
    request.I16(account);
    return Run(6, request);
  }
  // An ASSERT cannot stand in a function that returns a value, so a failed run is noted by EXPECT
  // and four bytes are read all the same. It suits rows that exist.
  int32_t VoucherOfRow(int16_t row, int16_t monthRow, int16_t account) {
    ByteWriter request;
    request.I16(row);
    request.I16(monthRow);
    request.I16(account);
    EXPECT_EQ(Run(7, request), 0);
    return ByteReader(reply).I32();
  }
};

TEST_F(LedgerTest, MonthsRunFromThePeriodStartAcrossTheYearsEnd) {
  WriteEntries({TwoLineVoucher(3, 2, 400, Date(5, 4, 2003), 1), TwoLineVoucher(2, 3, 100, Date(9, 5, 2003), 2),
                TwoLineVoucher(3, 2, 30, Date(1, 1, 2004), 3), TwoLineVoucher(3, 2, 1, Date(16, 3, 2004), 4)});
  ASSERT_EQ(Summary(3, 50), 0);
  ASSERT_EQ(Count(), 12);
  EXPECT_EQ(Slot(2, 80), "Monthly Summary Of A/c Bank                          ");
  EXPECT_EQ(Slot(82, 62), MonthlySummaryRow(4, 400, 0, 450));
  EXPECT_EQ(Slot(82 + 62, 62), MonthlySummaryRow(5, 0, 100, 350));
  EXPECT_EQ(Slot(82 + 62 * 9, 62), MonthlySummaryRow(1, 30, 0, 380));
  EXPECT_EQ(Slot(82 + 62 * 11, 62), MonthlySummaryRow(3, 0, 0, 380));  // the 16th is after the current date
  const std::size_t flagAt = 82 + 62 * 12;
  EXPECT_EQ(reply[flagAt], 1);  // 532 / 12 = 44
  ByteReader bars(reply.data() + flagAt + 1, 12 * 12);
  // The declarators are evaluated from left to right, so the reads follow the byte order of a bar.
  // The top is 420 - 400 / 10 = 380, April's net at ten units a pixel.
  int16_t x = bars.I16(), top = bars.I16(), centre = bars.I16(), base = bars.I16();
  EXPECT_EQ(x, 8);
  EXPECT_EQ(top, 380);
  EXPECT_EQ(centre, 8 + 22);
  EXPECT_EQ(base, 420);
  // The labels are 4-byte slots: "June", "July" and "Sept" fill theirs.
  const char* const labels[12] = {"Apr", "May", "June", "July", "Aug", "Sept",
                                  "Oct", "Nov", "Dec",  "Jan",  "Feb", "Mar"};
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(Slot(flagAt + 1 + 12 * i + 8, 4), labels[i]) << i;
  // "Apr" leaves the fourth byte of its label as NUL.
  EXPECT_EQ(reply[flagAt + 1 + 8 + 3], 0);
  EXPECT_EQ(Slot(flagAt + 1 + 12 * 12, 80), "Vertical Scaling Used Per Pixel : 10.00 ");
}

// Debits of 0.10 and 0.20 against a credit of 0.30 leave the month at zero:
// no bar, and the scale of an all-zero graph.
TEST_F(LedgerTest, CentsThatCancelDrawNoBar) {
  WriteEntries({TwoLineVoucher(3, 2, 0.1, Date(5, 4, 2003), 1), TwoLineVoucher(3, 2, 0.2, Date(6, 4, 2003), 2),
                TwoLineVoucher(2, 3, 0.3, Date(7, 4, 2003), 3)});
  ASSERT_EQ(Summary(3, 0), 0);
  ASSERT_EQ(Count(), 12);
  EXPECT_EQ(Slot(82, 62), MonthlySummaryRow(4, 0.1 + 0.2, 0.3, 0.1 + 0.2 - 0.3));
  // The expected row above comes from the same formatter, so the literal text here pins that the
  // tiny remainder of 0.1 + 0.2 - 0.3 prints as 0 on the debit side.
  EXPECT_EQ(Slot(82, 62).substr(40), "            0 Dr ");
  const std::size_t flagAt = 82 + 62 * 12;
  ASSERT_EQ(reply[flagAt], 1);
  ByteReader bar(reply.data() + flagAt + 1, 12);
  bar.I16();
  EXPECT_EQ(bar.I16(), 420);
  EXPECT_EQ(Slot(flagAt + 1 + 12 * 12, 80), "Vertical Scaling Used Per Pixel : 1.00 ");
}

struct MonthCountCase {
  PackedDate start, today;
  int months;
  bool graph;
};

// LedgerTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class MonthCountTest : public LedgerTest, public ::testing::WithParamInterface<MonthCountCase> {};

TEST_P(MonthCountTest, CountAndGraphLimit) {
  glb.periodStart = GetParam().start;
  glb.currentDate = GetParam().today;
  glb.SetBooksBegin("01-01-2000", 11);
  ASSERT_EQ(Summary(0, 0), 0);
  ASSERT_EQ(Count(), GetParam().months);
  const std::size_t flagAt = 82 + 62 * static_cast<std::size_t>(GetParam().months);
  EXPECT_EQ(reply[flagAt], GetParam().graph ? 1 : 0);
  // With the flag at 0 no bar bytes are written, and the scale line follows the flag at once.
  const std::size_t scaleAt = flagAt + 1 + (GetParam().graph ? 12 * static_cast<std::size_t>(GetParam().months) : 0);
  EXPECT_EQ(Slot(scaleAt, 80),
            GetParam().graph ? "Vertical Scaling Used Per Pixel : 1.00 " : "Vertical Scaling Used Per Pixel : 0.00 ");
}

// Both end months count: January 2002 to October 2003 is 12 + 10 = 22, the last count with a
// graph. January 2000 to January 2010 would be 121 months and stops at 96. A period that starts
// after the current date still gets one row.
INSTANTIATE_TEST_SUITE_P(Periods, MonthCountTest,
                         ::testing::Values(MonthCountCase{Date(1, 12, 2003), Date(2, 1, 2004), 2, true},
                                           MonthCountCase{Date(1, 1, 2002), Date(9, 10, 2003), 22, true},
                                           MonthCountCase{Date(1, 1, 2002), Date(9, 11, 2003), 23, false},
                                           MonthCountCase{Date(1, 1, 2000), Date(1, 1, 2010), 96, false},
                                           MonthCountCase{Date(1, 5, 2003), Date(1, 4, 2003), 1, true}));

// Indexes are signed 16-bit numbers, so both ends are tried: 5 lies beyond the accounts and -1
// below them. The last call has a valid account and is refused for its month row.
TEST_F(LedgerTest, UnknownAccountIsRefused) {
  EXPECT_EQ(Summary(5, 0), 1);
  EXPECT_EQ(Summary(-1, 0), 1);
  EXPECT_EQ(MonthVouchers(0, 5), 1);
  EXPECT_EQ(MonthVouchers(-1, 0), 1);
}

// Month row 9 of a period from April 2003 is January 2004 for both the list
// and the id of its rows, and row r's id is the voucher shown at row r.
TEST_F(LedgerTest, MonthRowsAndTheirIdsAgree) {
  // The second voucher does not touch account 3, the fourth falls in January 2003 and the fifth is
  // built with the last argument true; none of them is listed. The name in a row is the voucher's
  // debit account, which is Bank itself in the first and last rows.
  WriteEntries({TwoLineVoucher(3, 2, 1, Date(3, 1, 2004), 1), TwoLineVoucher(2, 4, 2, Date(4, 1, 2004), 2),
                TwoLineVoucher(0, 3, 3, Date(5, 1, 2004), 3), TwoLineVoucher(3, 2, 4, Date(5, 1, 2003), 4),
                VoucherRecords({{3, false, 5, Date(6, 1, 2004), 5}, {2, true, 5, Date(6, 1, 2004), 5}}, true),
                TwoLineVoucher(3, 2, 6, Date(31, 1, 2004), 6)});
  ASSERT_EQ(MonthVouchers(9, 3), 0);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Slot(2, 62), MonthVoucherRow(3, 1, 2004, "Bank", false, 1));
  EXPECT_EQ(Slot(2 + 62, 62), MonthVoucherRow(5, 1, 2004, "Cash", false, 3));
  EXPECT_EQ(Slot(2 + 124, 62), MonthVoucherRow(31, 1, 2004, "Bank", false, 6));
  EXPECT_EQ(Slot(2 + 186, 80), "Journal Vouchers Of A/c Bank for month January");
  // Ids are byte offsets of a voucher's first record. Two records take 88 bytes, so the third
  // voucher starts at 2 * 88 = 176 and the sixth at 5 * 88 = 440; unlisted vouchers still take up
  // their space.
  const int32_t expected[] = {0, 176, 440};
  for (int16_t row = 0; row < 3; ++row) EXPECT_EQ(VoucherOfRow(row, 9, 3), expected[row]);
  // A row that names no voucher fails the run and writes no reply: acctmain
  // must not take -1 for an id.
  for (int16_t row : {3, -1}) {
    SCOPED_TRACE(row);
    // VoucherOfRow expects success, so the request is built by hand, and its bytes are kept to
    // compare with the reply. Row 3 is one past the last of rows 0 to 2.
    ByteWriter beyond;
    beyond.I16(row);
    beyond.I16(9);
    beyond.I16(3);
    EXPECT_EQ(Run(7, beyond), 1);
    EXPECT_EQ(output, "\nERROR 017");
    EXPECT_EQ(reply, beyond.Data());
  }
}

TEST_F(LedgerTest, MonthWithoutVouchersRepliesZeroAlone) {
  WriteEntries({TwoLineVoucher(3, 2, 1, Date(3, 1, 2004), 1)});
  // Row 8 is December, one month before the voucher. The 4 bytes checked below are the size of the
  // request's two 16-bit fields; the count covers the first two and no title follows.
  ASSERT_EQ(MonthVouchers(8, 3), 0);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(reply.size(), 4u);  // the reply is written over the request
}

TEST_F(LedgerTest, MonthListShowsAtMostTwelveHundredRows) {
  std::vector<std::vector<EntryRecord>> vouchers;
  for (uint32_t i = 0; i < 1201; ++i) vouchers.push_back(VoucherRecords({{3, false, 1, Date(2, 2, 2004), i}}));
  WriteEntries(vouchers);
  // The run still succeeds with one voucher too many: the list is cut, the title sits right behind
  // row 1200, and the message in output tells of the cut.
  ASSERT_EQ(MonthVouchers(10, 3), 0);
  ASSERT_EQ(Count(), 1200);
  EXPECT_EQ(Slot(2 + 62 * 1200, 80), "Journal Vouchers Of A/c Bank for month February");
  EXPECT_NE(output.find("too many entries in a month"), std::string::npos);
}

}  // namespace
