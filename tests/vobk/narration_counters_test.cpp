/*
 * Checks how %cn words in a narration turn into running numbers and how the last numbers used are
 * kept between runs. ExpandNarration returns the text and the values it used; these are encoded
 * with the template, decoded later and passed back in, and the next expansion adds the step to
 * them. Without a stored template that matches, counting begins at the start values.
 */
#include "vobk/narration_counters.h"

#include <gtest/gtest.h>

using namespace vobk;

namespace {

struct ExpansionCase {
  const char* narration;
  const char* first;
  const char* second;
};

class NarrationExpansionTest : public ::testing::TestWithParam<ExpansionCase> {};

// Two expansions of the same template: the start value, then start + step.
TEST_P(NarrationExpansionTest, FirstGivesStartThenAdvancesByStep) {
  const ExpansionCase& c = GetParam();
  NarrationExpansion first = ExpandNarration(c.narration, nullptr);
  EXPECT_EQ(first.expanded, c.first);
  // The file keeps the values just used, not the next ones: "%cn=10!5" stores 10, and the second
  // expansion makes it 15.
  NarrationCounterFile stored = DecodeNarrationCounterFile(EncodeNarrationCounterFile(c.narration, first.values));
  NarrationExpansion second = ExpandNarration(c.narration, &stored);
  EXPECT_EQ(second.expanded, c.second);
  EXPECT_FALSE(second.countMismatch);
}

// A word runs up to the next blank, so "%cn=5," loses its comma and "%cn%cn=4" is one counter.
// Start and step are 1 when not given, a step without a start is ignored ("%cn!5" goes 1, 2), and
// a start that is no number counts as 0. Other words with a percent sign stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Words, NarrationExpansionTest,
    ::testing::Values(ExpansionCase{"Bill No %cn=100 dated", "Bill No 100 dated", "Bill No 101 dated"},
                      ExpansionCase{"%cn=10!5", "10", "15"}, ExpansionCase{"%cn", "1", "2"},
                      ExpansionCase{"x %CN=7", "x 7", "x 8"}, ExpansionCase{"x %cN=7", "x 7", "x 8"},
                      ExpansionCase{"a %cn=5, b", "a 5 b", "a 6 b"},
                      ExpansionCase{"%cn=1 and %cn=50", "1 and 50", "2 and 51"},
                      ExpansionCase{"%abc and % and 100%", "%abc and % and 100%", "%abc and % and 100%"},
                      ExpansionCase{"%cn=-3!1", "-3", "-2"}, ExpansionCase{"%cn!5", "1", "2"},
                      ExpansionCase{"%cn=x", "0", "1"}, ExpansionCase{"", "", ""},
                      ExpansionCase{"%cn%cn=4", "4", "5"}));

TEST(NarrationCountersTest, TemplateChangedOnlyInCaseKeepsCounting) {
  NarrationExpansion first = ExpandNarration("Bill %cn", nullptr);
  NarrationCounterFile stored = DecodeNarrationCounterFile(EncodeNarrationCounterFile("Bill %cn", first.values));
  // The stored template is compared without regard to case, while the output keeps the new
  // spelling. Any other change of the text starts again at 1.
  EXPECT_EQ(ExpandNarration("BILL %CN", &stored).expanded, "BILL 2");
  EXPECT_EQ(ExpandNarration("Bill No %cn", &stored).expanded, "Bill No 1");
}

TEST(NarrationCountersTest, StoredCountDifferingIsReportedAndMissingValuesStartAgain) {
  // Two counters but one stored value: the first goes from 10 to 11, and the second takes its
  // start 20 for the missing value and still advances, to 21.
  NarrationCounterFile stored =
      DecodeNarrationCounterFile(EncodeNarrationCounterFile("%cn=10 %cn=20", std::vector<int32_t>{10}));
  NarrationExpansion e = ExpandNarration("%cn=10 %cn=20", &stored);
  EXPECT_TRUE(e.countMismatch);
  EXPECT_EQ(e.storedCount, 1);
  EXPECT_EQ(e.expanded, "11 21");
}

TEST(NarrationCountersTest, ShortFileCountsAsNoTemplate) {
  // 150 bytes do not even fill the 200-byte template slot, so nothing is taken from them and
  // counting begins at 5.
  std::vector<uint8_t> bytes(150, 0);
  NarrationCounterFile stored = DecodeNarrationCounterFile(bytes);
  EXPECT_FALSE(stored.hasTemplate);
  EXPECT_EQ(ExpandNarration("%cn=5", &stored).expanded, "5");
}

TEST(NarrationCountersTest, FileLayoutIsTemplateCountAndValues) {
  // The values follow the 16-bit count as 32-bit numbers, low byte first: -2 is FE FF FF FF from
  // offset 202, and 300 = 0x012C is 2C 01 from offset 206. The count comes from the values passed
  // in, not from the words in the template.
  std::vector<uint8_t> bytes = EncodeNarrationCounterFile("%cn=-2", {-2, 300});
  ASSERT_EQ(bytes.size(), 200u + 2 + 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "%cn=-2");
  EXPECT_EQ(bytes[200], 2);
  EXPECT_EQ(bytes[201], 0);
  EXPECT_EQ(bytes[202], 0xFE);
  EXPECT_EQ(bytes[205], 0xFF);
  EXPECT_EQ(bytes[206], 0x2C);
  EXPECT_EQ(bytes[207], 0x01);
}

TEST(NarrationCountersTest, ExpansionStaysWithinTheNarrationSlot) {
  std::string narration;
  while (narration.size() < 190) narration += "%cn=999999999 ";
  // 199 characters and a terminator fill the 200-byte slot exactly.
  narration.resize(199);
  NarrationExpansion e = ExpandNarration(narration, nullptr);
  EXPECT_LE(e.expanded.size(), 199u);
  EXPECT_LE(e.values.size(), kMaxPercentWords);
}

TEST(NarrationCountersTest, OnlyThirtyPercentWordsAreTaken) {
  std::string narration;
  for (int i = 0; i < 31; ++i) narration += "%cn ";
  NarrationExpansion e = ExpandNarration(narration, nullptr);
  // The 31st word is past the limit and stays in the text unexpanded.
  EXPECT_EQ(e.values.size(), 30u);
  EXPECT_EQ(e.expanded.substr(e.expanded.size() - 4), "%cn ");
}

}  // namespace
