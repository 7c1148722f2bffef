// Rows of the tree reports that the worked examples do not reach: zero and
// two-sided totals, the rounded rows of the trial balance, columns that do
// not agree, "Primary" summarised, and groups placed by their balance.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "vobk/report_lines.h"

using namespace common;
using namespace vobk;

namespace {

std::string TrialRow(const std::string& name, const std::string& debit, const std::string& credit) {
  return FormatText("%-40.40s %15.15s %15.15s ", name.c_str(), debit.c_str(), credit.c_str());
}

TEST_F(ReportTest, TrialBalanceRowsOfBothSidesRoundedRowsAndUnequalColumns) {
  // Capital Account holds +200 and -200; Current Liabilities holds only a
  // zero balance; "P&L A/C" (in "Primary") is at -250.5; the openings differ by -75.
  chart.AddAccount("Plus", kCapitalAccount, 200);
  chart.AddAccount("Minus", kCapitalAccount, -200);
  chart.AddAccount("Nothing", kCurrentLiabilities, 0);
  chart.block.broughtForward[1] = -250.5;
  WriteOpenings({-75});
  TrialBalanceReply tb;
  ASSERT_EQ(RunTrialBalance(tb), 0) << output;
  EXPECT_EQ(tb.types, (std::vector<uint8_t>{1, 2, 2}));
  EXPECT_EQ(tb.groups[0], kCapitalAccount);
  EXPECT_EQ(tb.rows, (std::vector<std::string>{TrialRow("Capital Account", "200", "200"),
                                               TrialRow("P&L Account", " ", "         250.50"),
                                               TrialRow("Opn Bal Diff", "          75.00", " ")}));
  // 200 + 75 against 200 + 250.5: each column keeps its own total.
  EXPECT_EQ(tb.total, "GrandTotal" + std::string(38, ' ') + "      275.00" + std::string(5, ' ') + "      450.50");
}

TEST_F(ReportTest, GroupSummaryOfPrimaryListsTheTopLevelGroupsAndItsOwnAccounts) {
  chart.AddAccount("Owner", kCapitalAccount, -40);
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(kPrimary, gs), 0) << output;
  ASSERT_EQ(gs.groups.size(), 14u);
  for (std::size_t i = 0; i < gs.groups.size(); ++i) EXPECT_EQ(gs.groups[i], static_cast<int16_t>(i + 1));
  EXPECT_EQ(gs.accounts, (std::vector<int16_t>{1}));  // "P&L A/C"
  ASSERT_EQ(gs.rows.size(), 15u);
  EXPECT_EQ(gs.rows[0], FormatText("%-39s %12s %12s ", "Capital Account (G)", "0", "40"));
  // A balance of exactly 0 shows 0 under Debit and a blank under Credit.
  EXPECT_EQ(gs.rows[14], FormatText("%-39s %12s %12s ", "P&L A/C (A)", "0", ""));
  EXPECT_FALSE(FileExists("tempfil3"));
}

TEST_F(ReportTest, ProfitAndLossGroupWithEqualTotalsShowsZeroOnTheLeft) {
  chart.AddAccount("Sales North", kSales, 100);
  chart.AddAccount("Sales South", kSales, -100);
  TwoSidedReply pl;
  ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
  ASSERT_FALSE(pl.rows.empty());
  const TwoSidedRow first = SplitTwoSided(pl.rows[0]);
  EXPECT_EQ(first.leftName, "Sales");
  EXPECT_EQ(first.leftAmount, "0");
  EXPECT_EQ(pl.left[0], kSales);
  // Equal trading totals close as a gross loss of 0, equal second parts as a net loss of 0.
  EXPECT_EQ(first.rightName, "Gross Loss c/d");
  EXPECT_EQ(first.rightAmount, "0");
  EXPECT_DOUBLE_EQ(pl.netResult, 0);
}

TEST_F(ReportTest, BalanceSheetPlacesGroupsByTheirBalanceNotTheirNature) {
  const int fixedAssets = chart.GroupIndex("Fixed Assets");
  chart.AddAccount("Overpaid supplier", kCurrentLiabilities, 70);
  chart.AddAccount("Asset sold on credit", fixedAssets, -30);
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(0, bs), 0) << output;
  ASSERT_GE(bs.rows.size(), 3u);
  // Assets first, then liabilities; Current Assets and Capital Account always appear.
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).leftName, "Fixed Assets");
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).leftAmount, "30.00");
  EXPECT_EQ(SplitTwoSided(bs.rows[1]).leftName, "Current Assets");
  EXPECT_EQ(SplitTwoSided(bs.rows[2]).leftName, "Capital Account");
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).rightName, "Current Liabilities");
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).rightAmount, "70.00");
  EXPECT_EQ(bs.left[0], fixedAssets);
  EXPECT_EQ(bs.right[0], kCurrentLiabilities);
  EXPECT_EQ(bs.total, "Total                            70.00   Total                       70.00");
  EXPECT_FALSE(FileExists("tempfil3"));
}

}  // namespace
