/*
 * Checks the text and graph helpers behind the day book and ledger lists directly, without running
 * a program or reading a file. Amounts pass through AmountText, which the row builders' expected
 * texts reflect, and land in fixed columns, so the expected strings are spelled out to the blank.
 * Month arithmetic and bar positions are checked as plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/amount_text.h"
#include "vobk/day_book_rows.h"
#include "vobk/ledger_rows.h"

using namespace common;
using namespace vobk;

namespace {

struct AmountCase {
  double value;
  const char* text;
};

class AmountTextTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountTextTest, CutsAfterTwoDecimalsWithoutExponent) {
  EXPECT_EQ(AmountText(GetParam().value), GetParam().text);
}

// Digits are cut, not rounded: -2.999 gives "-2.99". Binary noise must go before the cut, since
// 0.70 - 0.40 is slightly below 0.3 and would otherwise show as 0.29. A remainder such as -1e-9
// becomes "0" without a minus sign.
INSTANTIATE_TEST_SUITE_P(Values, AmountTextTest,
                         ::testing::Values(AmountCase{1234.5678, "1234.56"}, AmountCase{12, "12"},
                                           AmountCase{12.5, "12.5"}, AmountCase{0, "0"},
                                           AmountCase{10.10 + 20.20 - 30.30, "0"}, AmountCase{0.70 - 0.40, "0.3"},
                                           AmountCase{0.00005, "0.00"}, AmountCase{1.001, "1.00"},
                                           AmountCase{1e17, "100000000000000000"}, AmountCase{-2.999, "-2.99"},
                                           AmountCase{-1e-9, "0"}));

TEST(ListRowsTest, DayBookRowPutsAmountInItsSideColumn) {
  // Columns of 12, 30, 12 and 12 characters with a blank between them.
  EXPECT_EQ(DayBookRow(7, "Cash", true, 1234.5678),
            "7" + std::string(12, ' ') + "Cash" + std::string(26 + 1 + 12 + 1 + 5, ' ') + "1234.56");
  // The number is above the largest signed 32-bit value, so it must stay unsigned up to the text.
  // False puts the amount in the first amount column, which leaves 13 blanks behind it.
  EXPECT_EQ(DayBookRow(4000000000u, "Sales", false, 5),
            "4000000000   Sales" + std::string(25 + 1 + 11, ' ') + "5" + std::string(13, ' '));
}

TEST(ListRowsTest, AmountTooWideForItsColumnShowsHashes) {
  // The first amount column starts at 12 + 1 + 30 + 1 = 44. The amount needs 16 characters, and
  // hashes keep the row's width where cut digits would show a wrong sum.
  EXPECT_EQ(DayBookRow(1, "A", false, 1234567890123.25).substr(44, 12), "############");
}

TEST(ListRowsTest, DayBookDateLineUsesShortMonthNames) {
  const char* const names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(DayBookDateLine(20, month, 2003), std::string(59, ' ') + "For 20-" + names[month - 1] + "-2003");
  // A month outside 1 to 12 has no name and is printed as its number.
  EXPECT_EQ(DayBookDateLine(1, 13, 2003), std::string(59, ' ') + "For 1-13-2003");
}

TEST(ListRowsTest, MonthsAcrossAYearsEnd) {
  EXPECT_EQ(CountMonthsFrom(2003, 4, 2004, 3), 12);
  EXPECT_EQ(CountMonthsFrom(2003, 12, 2004, 1), 2);
  EXPECT_EQ(CountMonthsFrom(2003, 5, 2003, 5), 1);
  // 4 + 9 = 13 wraps to month 1 of the next year. December at row 0 below is the other edge: a
  // bare remainder by 12 would turn it into month 0.
  CalendarMonth m = MonthOfLedgerRow(9, 4, 2003);
  EXPECT_EQ(m.month, 1);
  EXPECT_EQ(m.year, 2004);
  m = MonthOfLedgerRow(0, 12, 2003);
  EXPECT_EQ(m.month, 12);
  EXPECT_EQ(m.year, 2003);
}

TEST(ListRowsTest, GraphBarsFollowTheNets) {
  // The bars share 532 pixels: 532 / 3 = 177 each, with the centre 177 / 2 = 88 further on. At a
  // scale of 10 the net of 400 rises 40 pixels above 420 and the net of -100 hangs 10 below it.
  MonthlyGraph g = ComputeMonthlyGraph({400, 0, 0}, {0, 100, 0}, 11);
  ASSERT_TRUE(g.shown);
  EXPECT_DOUBLE_EQ(g.scale, 10);
  ASSERT_EQ(g.bars.size(), 3u);
  EXPECT_EQ(g.bars[0].topY, 380);
  EXPECT_EQ(g.bars[1].topY, 430);
  EXPECT_EQ(g.bars[2].topY, 420);
  EXPECT_EQ(g.bars[1].x, 8 + 177);
  EXPECT_EQ(g.bars[1].centreX, 8 + 177 + 88);
  EXPECT_EQ(g.bars[0].label, "Nov");
  EXPECT_EQ(g.bars[2].label, "Jan");
}

TEST(ListRowsTest, AmountsThatAreNoNumberDrawNoBar) {
  const double inf = std::numeric_limits<double>::infinity();
  // Converting an infinity or NaN to an integer is undefined in C++, so such nets must not reach
  // the pixel arithmetic. The finite 5 between them stays on the base line too.
  MonthlyGraph g = ComputeMonthlyGraph({inf, 5, std::nan("")}, {0, 0, 0}, 1);
  ASSERT_EQ(g.bars.size(), 3u);
  EXPECT_EQ(g.bars[0].topY, 420);
  EXPECT_EQ(g.bars[1].topY, 420);
  EXPECT_EQ(g.bars[2].topY, 420);
}

TEST(ListRowsTest, GraphLimitIsTwentyTwoMonths) {
  std::vector<double> zeros22(22, 0.0), zeros23(23, 0.0);
  MonthlyGraph shown = ComputeMonthlyGraph(zeros22, zeros22, 1);
  EXPECT_TRUE(shown.shown);
  EXPECT_DOUBLE_EQ(shown.scale, 1);
  // One month past the limit there are no bars and the scale is 0, unlike the all-zero graph
  // above, whose scale is 1.
  MonthlyGraph hidden = ComputeMonthlyGraph(zeros23, zeros23, 1);
  EXPECT_FALSE(hidden.shown);
  EXPECT_TRUE(hidden.bars.empty());
  EXPECT_EQ(ScaleLine(hidden.scale), "Vertical Scaling Used Per Pixel : 0.00 ");
}

TEST(ListRowsTest, ClosingBalanceOfZeroIsDebit) {
  std::string row = MonthlySummaryRow(3, 0, 0, 0);
  EXPECT_EQ(row, "March                     0            0            0 Dr ");
  // The sign of the closing balance becomes its side: -5 prints as 5 Cr.
  EXPECT_EQ(MonthlySummaryRow(1, 0, 5, -5).substr(42), "          5 Cr ");
}

TEST(ListRowsTest, MonthVoucherRow) {
  // 10.125 is exact in binary, so 10.12 shows the cut; rounding half up would give 10.13.
  EXPECT_EQ(MonthVoucherRow(5, 1, 2004, "Cash", false, 10.125),
            "5-1-2004                       Cash       10.12             ");
  EXPECT_EQ(MonthVouchersTitle("Cash", 1), "Journal Vouchers Of A/c Cash for month January");
}

}  // namespace
