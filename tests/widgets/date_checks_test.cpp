// A packed date compared with a stored date text.
#include "widgets/date_checks.h"

#include <gtest/gtest.h>

using namespace common;
using namespace widgets;

namespace {

TEST(DateTextCompare, ComparesByYearMonthAndDay) {
  const PackedDate firstApril{2003, 1, 4};
  const struct {
    const char* text;
    int after, before;
  } cases[] = {{"31-03-2003", 1, 0}, {"01-04-2003", 0, 0}, {"02-04-2003", 0, 1},
               {"01-04-2002", 1, 0}, {"30-12-2003", 0, 1}, {"01-05-2003", 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsAfterText(firstApril, c.text), c.after) << c.text;
    EXPECT_EQ(IsBeforeText(firstApril, c.text), c.before) << c.text;
  }
  // A short text is read as far as it goes, never past its end.
  EXPECT_EQ(IsAfterText(firstApril, "01"), 1);
}

}  // namespace
