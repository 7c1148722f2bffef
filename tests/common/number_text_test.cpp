/*
 * Checks the helpers that cut decimals in place, read a whole number from text and pick the larger
 * of two values, mostly through tables of input and expected result.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace common;

namespace {

struct TruncateCase {
  const char* text;
  int n;
  const char* expected;
};

TEST(NumberText, TruncateDecimalsCutsAfterTheLastPoint) {
  // Digits are cut and never rounded: -0.999 becomes -0.99. With n = 0 the point itself stays, and
  // a text that begins with its point, like .567, is left whole.
  const TruncateCase cases[] = {
      {"12.3456", 2, "12.34"}, {"12.345", 2, "12.34"},   {"12.34", 2, "12.34"},
      {"12.3", 2, "12.3"},     {"12", 2, "12"},          {".5", 2, ".5"},
      {".567", 2, ".567"},     {"1.2.345", 2, "1.2.34"}, {"1234.5678", 2, "1234.56"},
      {"-0.999", 2, "-0.99"},  {"7.25", 0, "7."},        {"", 2, ""},
      {"12.", 2, "12."},
  };
  for (const TruncateCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The function writes into its argument, so it gets a copy and not the literal.
    std::string text = c.text;
    TruncateDecimals(text.data(), static_cast<int16_t>(c.n));
    EXPECT_STREQ(text.c_str(), c.expected);
  }
}

struct LongCase {
  const char* text;
  int32_t value;
};

TEST(NumberText, TextToLong) {
  // Reading skips leading blanks, takes a sign and stops at the first non-digit. A blank after the
  // sign leaves no digits, hence 0.
  const LongCase cases[] = {
      {"123", 123}, {"  -45x", -45}, {"+7", 7}, {"abc", 0}, {"", 0}, {"2147483647", 2147483647},
      {"0012", 12}, {"- 3", 0},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToLong(c.text), c.value);
  }
}

TEST(NumberText, MaxOf) {
  EXPECT_EQ(MaxOf(-1, -2), -1);
  EXPECT_EQ(MaxOf(3, 3), 3);
  EXPECT_EQ(MaxOf(-5, 4), 4);
  EXPECT_EQ(MaxOfReals(2.5, 2.5), 2.5);
  EXPECT_EQ(MaxOfReals(-0.5, -1.5), -0.5);
}

}  // namespace
