// The road's books as a bookkeeper builds them through acctmain: groups
// and accounts with openings from the masters, vouchers with cents, a
// counter in the narration and a warning for Cash below zero; the chart
// files, the entries file and the counter file byte for byte.
#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/e2e/road.h"
#include "tests/support/company_folder.h"
#include "tests/support/reply_reader.h"

using namespace common;
using namespace entries;

namespace road {
namespace {

class RoadBooks : public RoadSuite {};

TEST_F(RoadBooks, MastersWriteTheChartAsTyped) {
  EXPECT_TRUE(buildRun.Drew("Main Menu"));
  // The files the masters write, laid out as the chart's own writers lay them.
  EXPECT_EQ(Difference(drive.DataFile("data1/grs.dat"), books.GroupsFile(), 46, 2), "");
  EXPECT_EQ(Difference(drive.DataFile("data1/acf.dat"), books.AccountsFile(), 66, 2), "");
  // "Other Income" under "Primary" took the nature picked for it.
  EXPECT_EQ(books.chart.groups[29].nature, kIndirectIncome);
}

TEST_F(RoadBooks, VouchersArePostedWithTheirNarrationsAndCents) {
  ASSERT_EQ(books.vouchers.size(), 6u);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  // The rent took Cash to -200.40: the warning, once.
  EXPECT_EQ(buildRun.Showed("Warning!!! Negative Cash"), 1);
  // The counter file: the standard narration and the number the next voucher gets.
  fixture::ReplyReader counters(drive.DataFile("data1/ab01.dat"));
  EXPECT_EQ(counters.Text(200), "Bill No %cn=100");
  EXPECT_EQ(counters.I16(), 1);
  EXPECT_EQ(counters.I32(), 102);
}

// Accounts, modify: City Bank's opening becomes 30000; the file holds it
// and the trial balance of the same run moves Current Assets and the
// openings' difference by the change.
TEST_F(RoadBooks, ModifiedOpeningMovesTheTrialBalanceAtOnce) {
  Bookkeeper clerk = Clerk();
  std::vector<std::string> names;
  for (const Account& account : books.chart.accounts) names.push_back(account.name);
  clerk.Key("a", 1).Key("l", 1).Key("m", 1).Raw(Bookkeeper::PickerKeys(names, 0, 3)).Key("Enter", 1);
  clerk.Key("Enter", 1).Wait().Key("Enter", 1).Key("End");  // name and group kept
  for (int i = 0; i < 7; ++i) clerk.Key("Backspace");
  clerk.Type("30000").Wait().Key("Enter", 1).Key("y", 1);  // Dr kept, "Accept It"
  clerk.Key("Esc", 1).Key("y", 1).Key("Esc", 1).Key("b", 1);
  clerk.SetDate(Day(20, 6)).Key("d", 1).Key("t", 2).Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  books.chart.accounts[3].opening = 3000000;
  EXPECT_EQ(Difference(drive.DataFile("data1/acf.dat"), books.AccountsFile(), 66, 2), "");
  EXPECT_GE(run.Showed("34101.1"), 1);   // Current Assets, 4999.50 more
  EXPECT_GE(run.Showed("19699.25"), 1);  // the openings' difference, as much less
  EXPECT_NE(DrawnStarting(run, "GrandTotal").find("59000.75         59000.75"), std::string::npos);
}

// Up at the first amount goes back to the number and the date: the
// voucher takes both, the next one the number after it and the same date.
TEST_F(RoadBooks, UpAtTheAmountRenumbersAndRedatesTheVoucher) {
  Bookkeeper clerk = Clerk();
  clerk.SetDate(Day(20, 6)).Key("t", 1).Key("n", 1);
  clerk.Wait().Key("Enter", 1).Key("Enter").Raw("text 10\n").Key("Up").Key("End").Key("Backspace").Type("50");
  clerk.Type("250624").Key("Enter");
  clerk.Wait().Key("Enter", 1).Raw(clerk.AccountKeys("P&L A/C", "Sales A/c")).Key("Enter").Key("Enter");
  clerk.Wait().Raw("text Moved\n").Key("Enter").Key("y", 1).Snap("next").Wait().Key("Esc").Key("y", 1).Key("b", 1);
  clerk.Key("d", 1).Key("d", 2).Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  books.vouchers.push_back({Day(25, 6), 50, {{"Cash", false, 1000}, {"Sales A/c", true, 1000}}, "Moved", false});
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  // The next voucher's number and date; the working date moved with it.
  EXPECT_EQ(DrawnInOrder(run, {"25-06-2024", "51", "Current Date: 25-6-2024"}), "");
  EXPECT_GE(run.Showed("For 25-June-2024"), 1);  // the day book of the working date
}

}  // namespace
}  // namespace road
