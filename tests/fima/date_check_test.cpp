/*
 * Checks how a typed date with a two-digit year is judged and how the answer is packed into bytes.
 * One test body runs over two tables, accepted and refused dates, and compares the text, the flag
 * and, for a refusal, the message. An accepted date comes back with its year in four digits, a
 * refused one just as it was typed.
 */
#include "fima/date_check.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
  const char* typed;
  const char* dateText;  // the reply's text
  int flag;
  const char* message;  // when the flag is 1
};

// GoogleTest finds this by argument type, so it must stay in DateCase's namespace; a failure then
// shows the typed text.
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class DateCheckTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateCheckTest, ExpandsOrExplains) {
  const DateCase& c = GetParam();
  fima::DateCheckReply reply = fima::CheckDate(c.typed);
  EXPECT_EQ(reply.dateText, c.dateText);
  EXPECT_EQ(reply.errorFlag, c.flag);
  if (c.flag) {
    EXPECT_EQ(reply.message, c.message);
  }
}

// Years 00 to 70 become 2000 to 2070 and 71 to 99 become 1971 to 1999; the first two cases hold
// that border.
INSTANTIATE_TEST_SUITE_P(
    Valid, DateCheckTest,
    ::testing::Values(DateCase{"05-03-70", "05-03-2070", 0, ""}, DateCase{"05-03-71", "05-03-1971", 0, ""},
                      DateCase{"29-02-00", "29-02-2000", 0, ""}, DateCase{"29-02-04", "29-02-2004", 0, ""},
                      DateCase{"31-12-99", "31-12-1999", 0, ""}, DateCase{"01-01-00", "01-01-2000", 0, ""},
                      DateCase{"30-04-25", "30-04-2025", 0, ""}, DateCase{"31-01-69", "31-01-2069", 0, ""}));

// Only a 29 February gets the leap year message; 30-02-04 gets the general one. A year that is not
// a number counts as 00, hence the 2000 for "ab-cd-ef" and for empty input.
INSTANTIATE_TEST_SUITE_P(
    Invalid, DateCheckTest,
    ::testing::Values(DateCase{"29-02-01", "29-02-01", 1, "Error: Year 2001 is Not A Leap Year"},
                      DateCase{"29-02-99", "29-02-99", 1, "Error: Year 1999 is Not A Leap Year"},
                      DateCase{"31-04-99", "31-04-99", 1, "Invalid Date 31-04-1999\r Year Accepted Between 1971-2070"},
                      DateCase{"00-05-10", "00-05-10", 1, "Invalid Date 00-05-2010\r Year Accepted Between 1971-2070"},
                      DateCase{"10-00-10", "10-00-10", 1, "Invalid Date 10-00-2010\r Year Accepted Between 1971-2070"},
                      DateCase{"10-13-10", "10-13-10", 1, "Invalid Date 10-13-2010\r Year Accepted Between 1971-2070"},
                      DateCase{"30-02-04", "30-02-04", 1, "Invalid Date 30-02-2004\r Year Accepted Between 1971-2070"},
                      DateCase{"ab-cd-ef", "ab-cd-ef", 1, "Invalid Date ab-cd-2000\r Year Accepted Between 1971-2070"},
                      DateCase{"", "", 1, "Invalid Date 2000\r Year Accepted Between 1971-2070"}));

TEST(DateCheckReply, EncodesTextFlagAndMessageIn93Bytes) {
  std::vector<uint8_t> bytes = fima::EncodeDateCheckReply(fima::CheckDate("29-02-01"));
  // 12 bytes of date text, 1 of flag and 80 of message.
  ASSERT_EQ(bytes.size(), 93u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "29-02-01");
  EXPECT_EQ(bytes[12], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 13)), "Error: Year 2001 is Not A Leap Year");

  bytes = fima::EncodeDateCheckReply(fima::CheckDate("05-03-70"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "05-03-2070");
  EXPECT_EQ(bytes[12], 0);
}

}  // namespace
