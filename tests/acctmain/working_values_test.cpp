// The small rules of acctmain's working values: the settings' whole
// numbers, the stored date text, the voucher line it starts from and the
// accounts that start a later period from zero.
#include <gtest/gtest.h>

#include <cstring>

#include "acctmain/company/key_panel_actions.h"
#include "acctmain/state/working_state.h"
#include "acctmain/state/working_values.h"
#include "common/chart_tables.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"

using namespace common;
using namespace entries;

namespace {

// Runs the settings' number check over a table of texts, then calls the other rules against shared
// globals: the working date, the current entry line, the chart tables and the working state. Each
// test first sets the globals its result depends on. The working date and the chart are left
// changed afterwards, so a new test must not count on their starting values.
struct NumberCase {
  const char* text;
  // Inclusive upper bound; long long holds 4294967295 and the value after it on every platform.
  long long largest;
  bool accepted;
};

class SettingsNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumbers, TakeWholeNumbersFromOne) {
  EXPECT_EQ(acctmain::IsWholeNumberFromOne(GetParam().text, GetParam().largest), GetParam().accepted)
      << GetParam().text;
}

// Both ends of the range are tried, then texts a lenient parser would let pass: a leading blank, a
// trailing letter, a fraction. The empty text is refused too.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsNumbers,
                         ::testing::Values(NumberCase{"1", 32767, true}, NumberCase{"60", 32767, true},
                                           NumberCase{"32767", 32767, true}, NumberCase{"32768", 32767, false},
                                           NumberCase{"99999", 32767, false},
                                           NumberCase{"4294967295", 4294967295LL, true},
                                           NumberCase{"4294967296", 4294967295LL, false}, NumberCase{"0", 32767, false},
                                           NumberCase{"", 32767, false}, NumberCase{"-5", 32767, false},
                                           NumberCase{"1.5", 32767, false}, NumberCase{"12a", 32767, false},
                                           NumberCase{" 3", 32767, false}));

TEST(FullDateText, ReadsDayMonthAndYearAndGivesTheLineTheOldWorkingDate) {
  // The fields run year, day, month, unlike the day-month-year order of the text parsed below.
  currentDate = {2020, 9, 9};
  PackedDate date{};
  acctmain::ParseFullDateText(date, "01-04-2024");
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.month, 4);
  EXPECT_EQ(date.year, 2024);
  // Parsing also starts the shared entry line, which takes the working date as it stood, 2020, and
  // not the 2024 just read.
  EXPECT_EQ(currentEntryLine.date.year, 2020);
  // Day and month are masked, not checked.
  acctmain::ParseFullDateText(date, "33-17-2025");
  // Five bits are kept for the day and four for the month: 33 & 31 is 1, and 17 & 15 is 1.
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.month, 1);
}

TEST(AcctmainEntryLine, StartsEmptyOnTheWorkingDateKeepingBitFifteen) {
  currentDate = {2024, 31, 12};
  EntryLine line{};
  std::strcpy(line.text, "old");
  line.flags = 0xFFFF;
  line.amount = 5;
  line.voucherNumber = 7;
  acctmain::EntryLine_Create(&line);
  EXPECT_EQ(line.text[0], '\0');
  EXPECT_EQ(line.flags, 0x8000);
  EXPECT_EQ(line.date.year, 2024);
  EXPECT_EQ(line.date.day, 31);
  // Creation leaves amount and voucher number alone, so a caller reusing a line must set them
  // itself.
  EXPECT_EQ(line.amount, 5);
  EXPECT_EQ(line.voucherNumber, 7u);
  EXPECT_EQ(line.next, nullptr);
}

TEST(LaterPeriod, IncomeAndExpenseAccountsAreThoseUnderSuchTopGroups) {
  ResetGroupTable();
  ResetAccountTable();
  std::vector<double> openings(accountCapacity, 0.0);
  // Under each of the top groups by its nature, and one under a subgroup.
  int16_t expenseTop = -1, assetTop = -1;
  // Starts at 1 because group 0 is its own parent and would otherwise pass as a top group.
  for (int g = 1; g < groupTable.count; ++g) {
    if (groupTable.parent[g] != 0) continue;
    // The test for a negative index keeps the first match and ignores later groups of the same
    // nature.
    if (groupTable.nature[g] == kIndirectExpense && expenseTop < 0) expenseTop = static_cast<int16_t>(g);
    if (groupTable.nature[g] == kAsset && assetTop < 0) assetTop = static_cast<int16_t>(g);
  }
  ASSERT_GE(expenseTop, 0);
  ASSERT_GE(assetTop, 0);
  ASSERT_TRUE(AddGroup("Office Costs", static_cast<uint8_t>(expenseTop), kIndirectExpense));
  // A new group goes at the end of the table, so count - 1 is Office Costs. Rent thus reaches the
  // expense group through a subgroup.
  ASSERT_TRUE(AddAccount("Rent", static_cast<int16_t>(groupTable.count - 1), "0", openings));
  ASSERT_TRUE(AddAccount("Bank", assetTop, "0", openings));
  EXPECT_FALSE(acctmain::IsIncomeOrExpenseAccount(0));  // Cash
  // Rent is account 2 and Bank account 3, which holds only while the reset leaves two accounts in
  // the table.
  EXPECT_TRUE(acctmain::IsIncomeOrExpenseAccount(2));
  EXPECT_FALSE(acctmain::IsIncomeOrExpenseAccount(3));
}

// The reset gives a fresh program's working state, the start-up's own
// marks (shut-down done, log-out running, the list's path) included.
TEST(WorkingStateReset, LeavesAFreshProgram) {
  acctmain::companyOpen = 1;
  acctmain::currentCompanyNumber = 4;
  acctmain::logOutMinutes = 5;
  std::strcpy(acctmain::standardNarration, "Rent %cn=1!1");
  acctmain::workingState.loggingOut = true;
  acctmain::workingState.shutDownDone = true;
  acctmain::workingState.companyListPath = "C:\\BOOKS\\data\\main.ppk";
  // Written through the plain name and read through the struct: both must reach the same storage,
  // or a reset would leave one of them stale.
  EXPECT_EQ(acctmain::workingState.companyOpen, 1);
  acctmain::ResetWorkingState();
  EXPECT_EQ(acctmain::companyOpen, 0);
  // The fresh state is not all zeros: no company is -1 and the log-out time is 60, so clearing the
  // memory would not do for a reset.
  EXPECT_EQ(acctmain::currentCompanyNumber, -1);
  EXPECT_EQ(acctmain::logOutMinutes, 60);
  EXPECT_STREQ(acctmain::standardNarration, "");
  EXPECT_FALSE(acctmain::workingState.loggingOut);
  EXPECT_FALSE(acctmain::workingState.shutDownDone);
  EXPECT_EQ(acctmain::workingState.companyListPath, "");
  EXPECT_FALSE(acctmain::workingState.companyListStream.IsOpen());
}

}  // namespace
