// The print settings taken from their form, and the names a print refuses.
#include <gtest/gtest.h>

#include "rpto/print/print_settings.h"

using namespace rpto;

namespace {

using namespace rpto;

// Ask takes no arguments, so the answer it gives and the number of times it was called pass
// through these two variables.
int questions = 0;
bool answer = false;
bool Ask() {
  ++questions;
  return answer;
}

// The entries stand in the form's order: copies, page numbers, rows per page, separator height,
// break character, continued, continued with number. The count is reset on each call, so it
// belongs to the latest form.
PrintSettings From(std::vector<std::string> entries, bool yes = false) {
  questions = 0;
  answer = yes;
  return SettingsFromEntries(entries.data(), Ask);
}

TEST(PrintSettingsForm, EnterEverywhereGivesTheStartValues) {
  PrintSettings settings = From({"1", "N", "78", "4", "-", "Y", "N"});
  PrintSettings start;
  EXPECT_EQ(settings.copies, start.copies);
  EXPECT_EQ(settings.pageWidth, 80);
  EXPECT_EQ(settings.rowsPerPage, 78);
  EXPECT_EQ(settings.separatorHeight, 4);
  EXPECT_EQ(settings.breakChar, '-');
  EXPECT_EQ(settings.showContinued, 1);
  EXPECT_EQ(settings.continuedWithNumber, 0);
  EXPECT_EQ(settings.printPageNumbers, 0);
  EXPECT_EQ(questions, 0);
}

TEST(PrintSettingsForm, CopiesAreAskedAboveFiveHundredAndNeverBelowOne) {
  struct Case {
    const char* entry;
    bool yes;
    int32_t copies;
    int asked;
  };
  // 500 still passes unasked and 501 is the first to be asked about. A refused number falls back
  // to 1, not to 500. 40000 and 999999 would not fit in 16 bits.
  for (const Case& c : {Case{"0", false, 1, 0}, Case{"", false, 1, 0}, Case{"3", false, 3, 0},
                        Case{"500", false, 500, 0}, Case{"501", false, 1, 1}, Case{"501", true, 501, 1},
                        Case{"999999", true, 999999, 1}, Case{"40000", true, 40000, 1}}) {
    PrintSettings settings = From({c.entry, "N", "78", "4", "-", "Y", "N"}, c.yes);
    EXPECT_EQ(settings.copies, c.copies) << c.entry << " " << c.yes;
    EXPECT_EQ(questions, c.asked) << c.entry;
  }
}

// Zero is refused for the rows but kept for the separator height, where it has a meaning of its
// own.
TEST(PrintSettingsForm, RowsBelowOneAndAnEmptyBreakCharacterKeepTheStartValues) {
  PrintSettings settings = From({"1", "Y", "0", "0", "", "N", "Y"});
  EXPECT_EQ(settings.rowsPerPage, 78);
  EXPECT_EQ(settings.breakChar, '-');
  EXPECT_EQ(settings.separatorHeight, 0);
  EXPECT_EQ(settings.showContinued, 0);
  EXPECT_EQ(settings.continuedWithNumber, 1);
  EXPECT_EQ(settings.printPageNumbers, 1);
  EXPECT_EQ(From({"1", "N", "", "4", "*", "Y", "N"}).rowsPerPage, 78);
  EXPECT_EQ(From({"1", "N", "999", "4", "*", "Y", "N"}).rowsPerPage, 999);
  EXPECT_EQ(From({"1", "N", "5", "4", "*", "Y", "N"}).breakChar, '*');
}

}  // namespace
