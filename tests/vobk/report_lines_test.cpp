// The row writer, amount texts, percentages and scale labels of the tree reports.
#include "vobk/report_lines.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/amount_text.h"

using namespace common;
using namespace vobk;

namespace {

// Fills the widths from left to right. Tests pass three or four of them, and the count alone
// decides whether the line is laid out in four columns.
ReportLayout Layout(std::initializer_list<int> widths, int16_t kind = kTrialBalanceKind, bool percent = false) {
  ReportLayout layout;
  int i = 0;
  for (int w : widths) layout.widths[i++] = w;
  layout.fourColumns = widths.size() == 4;
  layout.kind = kind;
  layout.percentOption = percent;
  return layout;
}

TEST(ReportLines, ThreeAndFourColumnLines) {
  const std::string three = ReportLineText("Cash (A)", "1234.5", " ", "", Layout({39, 12, 12}));
  EXPECT_EQ(three,
            "Cash (A)" + std::string(31, ' ') + " " + std::string(6, ' ') + "1234.5 " + std::string(12, ' ') + " ");
  // Each column is followed by one blank: 39 + 12 + 12 + 3 = 66. The four-column form has one more
  // between its halves, so 23 + 11 + 23 + 11 + 5 = 73.
  EXPECT_EQ(three.size(), 66u);
  EXPECT_EQ(ReportLineText("a", "1", "b", "2", Layout({23, 11, 23, 11})).size(), 73u);
  EXPECT_EQ(ReportLineText("a", "1", "2", "", Layout({40, 15, 15})).size(), 73u);
  // Names are cut to their column.
  EXPECT_EQ(ReportLineText(std::string(50, 'n'), "1", "2", "", Layout({40, 15, 15})).substr(0, 41),
            std::string(40, 'n') + " ");
}

TEST(ReportLines, PercentMarksFollowFilledAmountColumnsOnly) {
  const ReportLayout summary = Layout({33, 18, 18}, kGroupSummaryKind, true);
  const std::string line = ReportLineText("A (A)", "       123.5 25.0", " ", "", summary);
  EXPECT_EQ(line[33 + 18 + 1], '%');
  // The credit text is blank, so its mark is left out but its place is kept. The line has the same
  // length either way.
  EXPECT_EQ(line[33 + 18 + 18 + 2], ' ');
  EXPECT_EQ(line.size(), 33u + 18 + 18 + 3);
  // The trial balance has no percentages whatever the option says.
  EXPECT_EQ(ReportLineText("A", "1", "1", "", Layout({40, 15, 15}, kTrialBalanceKind, true)).find('%'),
            std::string::npos);
  const std::string sheet = ReportLineText("L", "1", "R", "2", Layout({17, 17, 17, 17}, kBalanceSheetKind, true));
  EXPECT_EQ(sheet[17 + 17 + 1], '%');
  // The right half starts at 37, its amount fills 55 to 71, and the mark follows at 72.
  EXPECT_EQ(sheet[17 + 17 + 17 + 17 + 4], '%');
}

TEST(ReportLines, AmountWiderThanItsColumnFillsItWithHashes) {
  const std::string line = ReportLineText("x", "123456789.50", "y", "1", Layout({23, 11, 23, 11}));
  EXPECT_EQ(line.substr(24, 11), std::string(11, '#'));
}

TEST(ReportLines, OneLinePerRowAndNoneForNoRows) {
  EXPECT_TRUE(ReportLineTexts({}, {}, {}, {}, 0, Layout({40, 15, 15})).empty());
  const std::vector<std::string> lines =
      ReportLineTexts({"a", "b"}, {"1", "2"}, {"3", "4"}, {}, 2, Layout({40, 15, 15}));
  ASSERT_EQ(lines.size(), 2u);
  // Row i takes entry i of each column list. The fourth list may be empty in a three-column
  // layout.
  EXPECT_EQ(lines[1], ReportLineText("b", "2", "4", "", Layout({40, 15, 15})));
}

struct PercentCase {
  const char* text;
  int width;
  double total;
  // When set, a blank amount stays as it is; when clear, it gets a share of 0.0.
  bool leaveBlanks;
  const char* expected;
};

// The amount is right-aligned in width - 6 characters, followed by a blank and a share of at most
// four. 1234.56 of 1234.567 rounds to 100.0 and is cut to "100.", while an exact whole gives
// "100". A total of zero gives 0.0 instead of a division by zero.
TEST(ReportLines, AppendPercent) {
  const PercentCase cases[] = {
      {"123.5", 18, 494, true, "       123.5 25.0"},
      {"500", 18, 500, true, "         500 100"},
      {"1234.56", 18, 1234.567, true, "     1234.56 100."},
      {" ", 18, 100, true, " "},
      {"", 17, 100, false, "             0.0"},
      {"5", 18, 0, true, "           5  0.0"},
      {"5", 18, 100, true, "           5  5.0"},
      {"-12.5", 18, 100, true, "       -12.5 -12."},
  };
  for (const PercentCase& c : cases) {
    // AppendPercent changes its text in place, so each case works on its own copy.
    std::string text = c.text;
    AppendPercent(text, c.width, c.total, c.leaveBlanks);
    EXPECT_EQ(text, c.expected) << c.text << " of " << c.total;
  }
}

// Powers of ten up to ten million have names, and other scales print their number, up to the
// largest 32-bit value. Scale 1 gives five blanks, not an empty text.
TEST(ReportLines, ScaleLabels) {
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "     "},
      {10, "Scaled To Ten"},
      {100, "Scaled To Hundreds"},
      {1000, "Scaled To Thousands"},
      {10000, "Scaled To Ten Thousands"},
      {100000, "Scaled To Lakhs"},
      {1000000, "Scaled To Millions"},
      {10000000, "Scaled To Ten Millions"},
      {5, "Scaled To 5"},
      {4294967295u, "Scaled To 4294967295"},
  };
  for (const auto& [scale, label] : cases) EXPECT_EQ(FormatScaleLabel(scale), label) << scale;
}

TEST(ReportLines, AmountTexts) {
  EXPECT_EQ(AmountText(1234567.891, 12), "1234567.89");
  EXPECT_EQ(AmountText(0.001, 12), "0.00");
  EXPECT_EQ(AmountText(1234, 12), "1234");
  // Decimals are cut, not rounded: rounding would give 1234.57.
  EXPECT_EQ(AmountText(1234.5678, 16), "1234.56");
  EXPECT_EQ(AmountText(10.10 + 20.20 - 30.30, 16), "0");
  EXPECT_EQ(AmountText(0.70 - 0.40, 16), "0.3");
  EXPECT_EQ(AmountText(1e15, 12).find('e'), std::string::npos);
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(RoundedAmountText(-0.001, 11), "       0.00");
  EXPECT_EQ(RoundedAmountText(-250.5, 15), "        -250.50");
  EXPECT_EQ(TotalText(1300), "   1300.00");
  // The text would need 16 characters, more than the 12 a total may take.
  EXPECT_EQ(TotalText(1e12), std::string(12, '#'));
  EXPECT_EQ(TotalText(std::numeric_limits<double>::infinity()), std::string(12, '#'));
}

// The name column cuts the line where it ends: decimals may go, a digit of
// the whole part never does.
TEST(ReportLines, ExplanationLineIsCutToItsColumn) {
  struct Case {
    const char* label;
    double value;
    int width;
    const char* line;
  };
  // The label takes 10 characters, so a width of 17 leaves 7 for the amount. 1234567.25 still
  // shows its seven digits, but 12345678 and -1234567 need eight places before the point and turn
  // into hashes.
  const Case cases[] = {
      {"  Opn Bal ", 1234, 23, "  Opn Bal   1234.00"},     {"  Current ", 1234, 17, "  Current   1234."},
      {"  Less    ", -12.5, 17, "  Less       -12."},      {"  Current ", 123456.5, 17, "  Current 123456."},
      {"  Current ", 1234567.25, 17, "  Current 1234567"}, {"  Current ", 12345678, 17, "  Current #######"},
      {"  Opn Bal ", -1234567, 17, "  Opn Bal #######"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ExplanationLine(c.label, c.value, c.width), c.line);
  }
}

}  // namespace
