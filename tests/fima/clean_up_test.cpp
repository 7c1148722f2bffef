// Command 9 at the end of acctmain's run: the run's files deleted from the
// company folder and the data folder, the program folder made current, and
// the closing text typed with its highlights.
#include "fima/clean_up.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/con.h"
#include "tests/fima/installation.h"

namespace fimatest {
namespace {

class CleanUp : public Installation {
 protected:
  void Litter(const std::string& folder) const {
    for (const char* name : {"glbdat", "prsc", "PLtmp3.ppk", "PLtmp2.ppk", "PAndLtmp.ppk", "keep.dat"})
      drive.WriteText(folder + "/" + name, "x");
  }
  bool Has(const std::string& folder, const char* name) const { return drive.Exists(folder + "/" + name); }
};

TEST_F(CleanUp, FromACompanyFolderBothFoldersAreCleared) {
  MakeCompany(2);
  Litter(Company(2));
  Litter(kData);
  drive.WriteText("P/glbdat", "program folder");
  fixture::ProgramRun run = Run(Company(2), 9, Slot(kHome, 90), "key Esc\nkey Enter\n");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  for (const char* name : {"glbdat", "prsc", "PLtmp3.ppk", "PLtmp2.ppk", "PAndLtmp.ppk"}) {
    EXPECT_FALSE(Has(Company(2), name)) << name;
  }
  EXPECT_TRUE(Has(Company(2), "keep.dat"));
  EXPECT_FALSE(Has(kData, "glbdat"));
  EXPECT_FALSE(Has(kData, "prsc"));
  // Only the run's own two files go from the data folder.
  EXPECT_TRUE(Has(kData, "PLtmp3.ppk"));
  EXPECT_TRUE(Has("P", "glbdat"));
}

TEST_F(CleanUp, FromTheDataFolderTheProgramFolderIsLeftAlone) {
  Litter(kData);
  drive.WriteText("P/glbdat", "program folder");
  drive.WriteText("P/prsc", "program folder");
  fixture::ProgramRun run = Run(kData, 9, Slot(kHome, 90), "key Esc\nkey Enter\n");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* name : {"glbdat", "prsc", "PLtmp3.ppk", "PLtmp2.ppk", "PAndLtmp.ppk"}) {
    EXPECT_FALSE(Has(kData, name)) << name;
  }
  EXPECT_TRUE(Has("P", "glbdat"));
  EXPECT_TRUE(Has("P", "prsc"));
}

TEST_F(CleanUp, ShortRequestDeletesNothing) {
  Litter(kData);
  fixture::ProgramRun run = Run(kData, 9, Slot(kHome, 40), "key Enter\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(kData, "PLtmp3.ppk"));
  EXPECT_TRUE(Has(kData, "glbdat"));
}

// The attribute of a window cell after typing.
int AttributeAt(int column, int row) {
  uint8_t cell[2];
  con::GetText(column, row, column, row, cell);
  return cell[1];
}
char CharacterAt(int column, int row) {
  uint8_t cell[2];
  con::GetText(column, row, column, row, cell);
  return static_cast<char>(cell[0]);
}

TEST(TypeOutText, HighlightsTheMarkedWordAndAmounts) {
  fixture::UseHeadlessMachine();
  con::TextModeOn();
  con::Window(1, 1, 80, 25);
  con::ClrScr();
  fima::TypeOutText(1, 1, 30, 5, "go Orvanta. Rs. 5 and more", 'O');
  const int typed = 2, highlight = 132;
  EXPECT_EQ(CharacterAt(1, 1), 'g');
  EXPECT_EQ(AttributeAt(1, 1), typed);
  EXPECT_EQ(AttributeAt(3, 1), highlight);  // the blank before the marked word
  for (int column = 4; column <= 10; ++column) EXPECT_EQ(AttributeAt(column, 1), highlight) << column;  // "Orvanta"
  EXPECT_EQ(AttributeAt(11, 1), typed);                                                                 // its full stop
  EXPECT_EQ(CharacterAt(13, 1), 'R');
  EXPECT_EQ(AttributeAt(13, 1), highlight);
  // Nine cells from the blank before "Rs.", the "R" itself not counted.
  EXPECT_EQ(AttributeAt(21, 1), highlight);
  EXPECT_EQ(AttributeAt(23, 1), typed);
}

TEST(TypeOutText, WrapsAWordThatDoesNotFit) {
  fixture::UseHeadlessMachine();
  con::TextModeOn();
  con::Window(1, 1, 80, 25);
  con::ClrScr();
  fima::TypeOutText(1, 1, 10, 5, "aaaa bbbbbbb", 'O');
  EXPECT_EQ(CharacterAt(1, 2), 'b');
  EXPECT_EQ(CharacterAt(6, 1), ' ');
}

}  // namespace
}  // namespace fimatest
