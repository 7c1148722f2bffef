/*
 * Tests the reading of dates typed as day-month-year and their two written forms. TryParseDateText
 * reports a wrong length to its caller, while ParseDateText prints a message and ends the program,
 * so that case runs in a fork.
 */
#include "common/date_text.h"

#include <gtest/gtest.h>

#include "tests/support/forked_run.h"

using namespace common;

namespace {

struct ParseCase {
  const char* text;
  int day, month, year;
};

TEST(DateText, ParsesTwoAndFourDigitYears) {
  // Years below 100 are placed in a century, even when typed with four digits: 71 to 99 become
  // 19xx and 0 to 70 become 20xx. There is no calendar check, so 31-02-03 passes; letters read as
  // 0, and day 32 comes out as 0.
  const ParseCase cases[] = {
      {"01-04-99", 1, 4, 1999},   {"01-04-70", 1, 4, 2070},   {"01-04-71", 1, 4, 1971},     {"01-04-00", 1, 4, 2000},
      {"01-04-2070", 1, 4, 2070}, {"01-04-0099", 1, 4, 1999}, {"25-12-2003", 25, 12, 2003}, {"31-02-03", 31, 2, 2003},
      {"32-13-99", 0, 13, 1999},  {"ab-cd-ef", 0, 0, 2000},   {" 5/ 6/ 7", 5, 6, 2007},     {"01-04-1999", 1, 4, 1999},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    PackedDate d = ParseDateText(c.text);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.year, c.year);
  }
}

TEST(DateText, ParsedAndSystemDatesAgree) {
  PackedDate fromDos{};
  PackedDate::SetFromDosDate(fromDos, DosDate{2003, 25, 12});
  EXPECT_FALSE(PackedDate::Differs(ParseDateText("25-12-03"), fromDos));
}

TEST(DateText, WrongLengthIsRefusedWithoutStopping) {
  PackedDate d{};
  // Only 8 and 10 characters are accepted; these have 6, 9, 0 and 11.
  for (const char* text : {"1-4-99", "01-04-199", "", "01-04-19999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TryParseDateText(text, d));
  }
  EXPECT_FALSE(TryParseDateText(nullptr, d));
}

TEST(DateText, WrongLengthStopsTheProgramWithTheMessage) {
  for (const char* text : {"1-4-99", "01-04-199"}) {
    SCOPED_TRACE(text);
    fixture::ForkedRun run = fixture::RunForked([text] { ParseDateText(text); });
    EXPECT_EQ(run.output, "Error In Date Format");
    EXPECT_EQ(run.status, 1);
  }
}

TEST(DateText, Formats) {
  PackedDate d{};
  d.day = 5;
  d.month = 4;
  d.year = 2003;
  EXPECT_EQ(FormatDateText(d), "05-04-2003");
  EXPECT_EQ(FormatTitleDate(d), "5-4-2003");
  // A year below 1000 is padded to four places with a blank, while day and month are padded with a
  // zero.
  d.year = 999;
  EXPECT_EQ(FormatDateText(d), "05-04- 999");
}

}  // namespace
