// The worked examples of the four tree reports, as whole replies.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "vobk/report_lines.h"

using namespace common;
using namespace vobk;

namespace {

// Builds a 73-character trial balance line, so whole rows can be compared exactly. The debit cell
// starts at offset 41 and the credit cell at 57. The precisions cut a text that is too long for
// its cell instead of letting it push the later cells along.
std::string TrialRow(const std::string& name, const std::string& debit, const std::string& credit) {
  return FormatText("%-40.40s %15.15s %15.15s ", name.c_str(), debit.c_str(), credit.c_str());
}

// Lays out 23 + 1 + 11 + 2 + 23 + 1 + 11 + 1 = 73 characters, which puts the right half at offset
// 37. Cells are padded, so an expected "" and " " give the same line.
std::string FourColumns(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  return FormatText("%-23.23s %11.11s  %-23.23s %11.11s ", a.c_str(), b.c_str(), c.c_str(), d.c_str());
}

// Capital Account closing at -1000, Current Assets at +1300 after a sale of
// 300 on cash: the books of the trial balance and balance sheet examples.
class WorkedExample : public ReportTest {
 protected:
  // The chart starts with Cash as account 0 and "P&L A/C" as account 1, so Capital becomes 2 and
  // Sales 3. The voucher debits its first account and credits its second: Cash goes from 1000 to
  // 1300 and Sales to -300. Debits are positive and credits negative throughout, and the four
  // closing balances sum to zero.
  void SetUp() override {
    ReportTest::SetUp();
    capital = chart.AddAccount("Capital", kCapitalAccount, -1000);
    sales = chart.AddAccount("Sales A/c", kSales);
    chart.block.broughtForward[0] = 1000;
    WriteEntries({TwoLineVoucher(0, sales, 300, Date(10, 5, 2003), 1)});
  }
  int capital = 0, sales = 0;
};

TEST_F(WorkedExample, TrialBalance) {
  TrialBalanceReply tb;
  ASSERT_EQ(RunTrialBalance(tb), 0) << output;
  // Type 1 marks the rows of chart groups, type 2 the two closing rows for the account in
  // "Primary" and the opening difference.
  EXPECT_EQ(tb.types, (std::vector<uint8_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(std::vector<int16_t>(tb.groups.begin(), tb.groups.begin() + 3),
            (std::vector<int16_t>{kCapitalAccount, kCurrentAssets, kSales}));
  // Group cells drop the decimals of whole amounts, while the closing rows are rounded to two
  // decimals. At zero the P&L row keeps its 0.00 under Debit and the opening difference under
  // Credit.
  EXPECT_EQ(tb.rows,
            (std::vector<std::string>{TrialRow("Capital Account", "0", "1000"), TrialRow("Current Assets", "1300", "0"),
                                      TrialRow("Sales", "0", "300"), TrialRow("P&L Account", "           0.00", " "),
                                      TrialRow("Opn Bal Diff", " ", "           0.00")}));
  EXPECT_EQ(tb.listTitle, "     Particulars                                   Debit      Credit");
  EXPECT_EQ(tb.total, "GrandTotal" + std::string(38, ' ') + "     1300.00" + std::string(5, ' ') + "     1300.00");
  // 10 + 38 + 12 + 5 + 12 = 77, so the two totals sit at offsets 48 and 65, where other tests cut
  // them out.
  EXPECT_EQ(tb.total.size(), 77u);
  // 1-4-2003 - 31-3-2004: the title is 83 characters, of which 80 are sent.
  EXPECT_EQ(tb.title,
            std::string("  Trial Balance For 1-4-2003 - 31-3-2004         Test Traders") + std::string(19, ' '));
  EXPECT_EQ(tb.heading, "                                                      Closing Balances");
}

// A negative result is a profit. Liabilities of 1000 need 300 more to meet assets of 1300, and the
// three indented lines break that down as 0 brought forward + 300 current - 0 drawn.
TEST_F(WorkedExample, BalanceSheetExplainsTheProfit) {
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(-300, bs), 0) << output;
  EXPECT_DOUBLE_EQ(bs.amount, 300);
  EXPECT_EQ(bs.side, 1);
  EXPECT_EQ(bs.nL, 6);
  EXPECT_EQ(bs.nR, 6);
  EXPECT_EQ(bs.left[0], kCapitalAccount);
  EXPECT_EQ(bs.left[1], 26);
  EXPECT_EQ(bs.right[0], kCurrentAssets);
  // The value fits a count of the left cells before the right ones. Net Profit is in row 1 on the
  // left and gives 1; Net Loss in row 1 on the right of a five-row sheet gives 5 + 1 = 6.
  EXPECT_EQ(bs.pick, 1);
  // The explaining lines carry their amount inside the name cell and leave the amount cell blank,
  // so adding up the amount column does not count the 300 twice.
  EXPECT_EQ(bs.rows, (std::vector<std::string>{
                         FourColumns("Capital Account", "1000.00", "Current Assets", "1300.00"),
                         FourColumns("Net Profit", "300.00", " ", " "),
                         FourColumns("  Opn Bal      0.00", "", " ", " "),
                         FourColumns("  Current    300.00", "", " ", " "),
                         FourColumns("  Less         0.00", "", " ", " "),
                         FourColumns("Opn Bal Diff", "0.00", " ", " "),
                     }));
  EXPECT_EQ(bs.leftTypes, (std::vector<uint8_t>{1, 1, 2, 2, 2, 2}));
  // The shorter side is filled up to the row count with blank cells of type 0.
  EXPECT_EQ(bs.rightTypes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bs.listTitle, "Balance Sheet");
  EXPECT_EQ(bs.total, "Total                          1300.00   Total                     1300.00");
  EXPECT_EQ(bs.title, "Balance Sheet                     Test Traders                      ");
  EXPECT_EQ(bs.heading, "Liabilities         as at 15-3-2004   Assets               as at 15-3-2004");
  // "PLtmp2.ppk" stays, empty for a period from the books' beginning.
  EXPECT_TRUE(FileExists("PLtmp2.ppk"));
  EXPECT_TRUE(ReadFile("PLtmp2.ppk").empty());
}

TEST_F(WorkedExample, BalanceSheetReplacesParkedBalancesOfAnotherPeriod) {
  // What an earlier sheet of a later period parked gives way to this
  // period's (none, from the books' beginning); the same bytes stay.
  for (const std::vector<uint8_t>& before : {std::vector<uint8_t>(8 * 4, 0x41), std::vector<uint8_t>{}}) {
    // 32 bytes are one eight-byte balance for each of the four accounts. The second pass starts
    // from an empty file, which already matches what the report leaves behind.
    WriteFile("PLtmp2.ppk", before);
    TwoSidedReply bs;
    ASSERT_EQ(RunBalanceSheet(-300, bs), 0) << output;
    // The leftover bytes must not leak into the sheet: the profit stays at 300 on both passes.
    EXPECT_EQ(bs.rows[1], FourColumns("Net Profit", "300.00", " ", " "));
    EXPECT_TRUE(ReadFile("PLtmp2.ppk").empty()) << before.size() << " bytes before";
  }
}

// Passing +300 where the books show a profit changes neither the amount nor the side, which here
// follow from assets of 1300 against capital of 1000. What goes is the breakdown: the left side
// shrinks from six rows to three.
TEST_F(WorkedExample, BalanceSheetWithAResultOfTheWrongSignHasNoExplanation) {
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(300, bs), 0) << output;
  EXPECT_DOUBLE_EQ(bs.amount, 300);
  EXPECT_EQ(bs.side, 1);
  EXPECT_EQ(bs.nL, 3);
  EXPECT_EQ(bs.rows[1], FourColumns("Net Profit", "300.00", " ", " "));
  EXPECT_EQ(bs.rows[2], FourColumns("Opn Bal Diff", "0.00", " ", " "));
  EXPECT_EQ(bs.total, "Total                          1300.00   Total                     1300.00");
}

// Guards the sign convention shared by the two reports: the result of command output for profit
// and loss is handed to the balance sheet unchanged, and a negative one must land on the left as
// side 1.
TEST_F(WorkedExample, ProfitAndLossAndBalanceSheetAgreeOnTheSide) {
  TwoSidedReply pl, bs;
  ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
  EXPECT_DOUBLE_EQ(pl.netResult, -300);
  ASSERT_EQ(RunBalanceSheet(pl.netResult, bs), 0);
  EXPECT_EQ(bs.side, 1);
}

TEST_F(ReportTest, BalanceSheetClosedByTheOpeningDifference) {
  // Only "Current Assets" at +500, openings summing to +500, no result.
  chart.block.broughtForward[0] = 500;
  // One debit opening with nothing against it leaves the openings 500 out of balance. That
  // difference goes on the left, where it closes the sheet at 500 on both sides.
  WriteOpenings({500});
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(0, bs), 0) << output;
  EXPECT_EQ(bs.side, 0);
  EXPECT_DOUBLE_EQ(bs.amount, 0);
  EXPECT_EQ(bs.nL, 5);
  EXPECT_EQ(bs.pick, 6);  // M + 1
  // Capital Account is listed although it holds no account. With side 0 a result of zero is worded
  // as a Net Loss on the right, and its three explaining lines move there with it.
  EXPECT_EQ(bs.rows, (std::vector<std::string>{
                         FourColumns("Capital Account", "0.00", "Current Assets", "500.00"),
                         FourColumns("Opn Bal Diff", "500.00", "Net Loss", "0.00"),
                         FourColumns(" ", " ", "  Opn Bal      0.00", ""),
                         FourColumns(" ", " ", "  Current      0.00", ""),
                         FourColumns(" ", " ", "  Less         0.00", ""),
                     }));
  EXPECT_EQ(bs.leftTypes, (std::vector<uint8_t>{1, 2, 0, 0, 0}));
  EXPECT_EQ(bs.rightTypes, (std::vector<uint8_t>{1, 1, 2, 2, 2}));
}

// The trading part gives 1000 - 600 = 400 gross profit, which is carried down to the second part,
// where 400 - 150 = 250 is the net profit.
TEST_F(ReportTest, ProfitAndLossWorkedExample) {
  const int sales = chart.AddAccount("Sales A/c", kSales);
  const int purchases = chart.AddAccount("Purchase A/c", kPurchases);
  const int rent = chart.AddAccount("Rent", kIndirectExpenses);
  WriteEntries({TwoLineVoucher(0, sales, 1000, Date(1, 5, 2003), 1),
                TwoLineVoucher(purchases, 0, 600, Date(2, 5, 2003), 2),
                TwoLineVoucher(rent, 0, 150, Date(3, 5, 2003), 3)});
  TwoSidedReply pl;
  ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
  // Each count ends at that side's last filled row: Net Profit is the sixth on the left, Gross
  // Profit b/d the fifth on the right. The shorter side still gets a blank cell in the last line.
  EXPECT_EQ(pl.nL, 6);
  EXPECT_EQ(pl.nR, 5);
  EXPECT_EQ(pl.left[0], kPurchases);
  // The group lists run parallel to the rows, so Indirect Expenses is at 4, after the trading
  // part, its sums and the "~~" row.
  EXPECT_EQ(pl.left[4], kIndirectExpenses);
  EXPECT_EQ(pl.right[0], kSales);
  EXPECT_EQ(pl.rows, (std::vector<std::string>{
                         FourColumns("Purchases", "600", "Sales", "1000"),
                         FourColumns("Gross Profit c/d", "400", " ", " "),
                         FourColumns(" ", "1000", " ", "1000"),
                         FourColumns("~~", " ", " ", " "),
                         FourColumns("Indirect Expenses", "150", "Gross Profit b/d", "400"),
                         FourColumns("Net Profit", "250", " ", " "),
                     }));
  EXPECT_EQ(pl.leftTypes, (std::vector<uint8_t>{1, 2, 0, 0, 1, 2}));
  EXPECT_EQ(pl.rightTypes, (std::vector<uint8_t>{1, 2, 0, 0, 2, 0}));
  EXPECT_EQ(pl.listTitle, "Profit And Loss Account");
  EXPECT_DOUBLE_EQ(pl.netResult, -250);
  // The closing total belongs to the second part, 150 + 250 = 400. The trading part's 1000 appears
  // in its own row above.
  EXPECT_EQ(pl.total, "Total                          400.00     Total                     400.00");
  EXPECT_EQ(pl.title, "Profit and Loss                       Test Traders                      ");
  EXPECT_EQ(pl.heading, "Particulars         as at 15-3-2004   Particulars        as at 15-3-2004");
}

TEST_F(ReportTest, ProfitAndLossWithoutIncomeOrExpense) {
  TwoSidedReply pl;
  ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
  EXPECT_EQ(pl.nL, 4);
  EXPECT_EQ(pl.nR, 4);
  // Groups without accounts get no row, so just the closing rows remain. A zero difference counts
  // as a loss in both parts.
  EXPECT_EQ(pl.rows, (std::vector<std::string>{
                         FourColumns(" ", " ", "Gross Loss c/d", "0"),
                         FourColumns(" ", "0", " ", "0"),
                         FourColumns("~~", " ", " ", " "),
                         FourColumns("Gross Loss b/d", "0", "Net Loss", "0"),
                     }));
  EXPECT_DOUBLE_EQ(pl.netResult, 0);
}

// A subgroup shows its debit and credit balances separately, so Group A reads 100 and 40 and not a
// net 60. An account has one balance and fills one column.
TEST_F(ReportTest, GroupSummaryWorkedExample) {
  // Subgroups A (+100 and -40) and B (nothing) and an own account at -25.
  const int g = chart.AddGroup("Debtors North", kSundryDebtors, 0);
  const int a = chart.AddGroup("Group A", g, 0);
  chart.AddGroup("Group B", g, 0);
  chart.AddAccount("Ann", a, 100);
  chart.AddAccount("Abe", a, -40);
  chart.AddAccount("Own", g, -25);
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(g, gs), 0) << output;
  EXPECT_EQ(gs.groups, (std::vector<int16_t>{static_cast<int16_t>(a), static_cast<int16_t>(a + 1)}));
  // Ann and Abe took indices 2 and 3 after the two built-in accounts, which makes the group's own
  // account 4.
  EXPECT_EQ(gs.accounts, (std::vector<int16_t>{4}));
  EXPECT_EQ(gs.rows, (std::vector<std::string>{
                         FormatText("%-39s %12s %12s ", "Group A (G)", "100", "40"),
                         FormatText("%-39s %12s %12s ", "Group B (G)", "0", "0"),
                         FormatText("%-39s %12s %12s ", "Own (A)", "", "25"),
                     }));
  EXPECT_EQ(gs.listTitle, "Particulars                             Debit           Credit");
  // The credit total adds the subgroup's 40 and the account's own 25.
  EXPECT_EQ(gs.total, " GrandTotal                                       100.00           65.00");
  EXPECT_EQ(gs.title, "Group Summary  For 1-4-2003 - 31-3-2004" + std::string(6 + 14, ' ') + "Test Traders");
  EXPECT_EQ(gs.heading, FormatText("  %-40s         Closing Balances", "Debtors North"));
}

TEST_F(ReportTest, GroupSummaryScaledWithPercentages) {
  chart.AddAccount("Big", kSundryDebtors, 1234567.891);
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(kSundryDebtors, gs, true, 1000), 0) << output;
  ASSERT_EQ(gs.rows.size(), 1u);
  // 1234.567891 cut to 1234.56 is just below the whole total: "100." and '%'.
  EXPECT_EQ(gs.rows[0], FormatText("%-33s %18s%%%18s ", "Big (A)", "     1234.56 100.", ""));
  // The total is rounded to 1234.57 while the row above is cut to 1234.56. A column total is shown
  // as 100% even where it is 0.00.
  EXPECT_EQ(gs.total,
            "  GrandTotal" + std::string(27, ' ') + "     1234.57 100%" + std::string(4, ' ') + "        0.00 100%");
  EXPECT_EQ(gs.total.size(), 77u);
  EXPECT_EQ(gs.heading, FormatText("  %-30s %s         Closing Balances", "Sundry Debtors", "Scaled To Thousands"));
}

TEST_F(ReportTest, EmptyGroupSummaryHasNoListTitle) {
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(kIndirectIncomeGroup, gs), 0) << output;
  EXPECT_TRUE(gs.rows.empty());
  // The totals line is still sent when the group has neither subgroups nor accounts.
  EXPECT_EQ(gs.total, " GrandTotal                                         0.00            0.00");
}

TEST_F(ReportTest, CentsSumsShowTheirCents) {
  // 10.10 + 20.20 - 30.30 and 0.70 - 0.40 as doubles miss their cents by a hair.
  const int x = chart.AddAccount("X", kSundryDebtors);
  const int y = chart.AddAccount("Y", kSundryDebtors);
  const int s = chart.AddAccount("S", kSundryCreditors);
  WriteEntries({TwoLineVoucher(x, s, 10.10, Date(1, 5, 2003), 1), TwoLineVoucher(x, s, 20.20, Date(1, 5, 2003), 2),
                TwoLineVoucher(s, x, 30.30, Date(1, 5, 2003), 3), TwoLineVoucher(y, s, 0.70, Date(1, 5, 2003), 4),
                TwoLineVoucher(s, y, 0.40, Date(1, 5, 2003), 5)});
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(kSundryDebtors, gs), 0) << output;
  ASSERT_EQ(gs.rows.size(), 2u);
  // Amounts are cut, not rounded, after two decimals, so the sums must first be brought to whole
  // cents. Otherwise 0.70 - 0.40, a little under 0.3, would read 0.29.
  EXPECT_EQ(Cell(gs.rows[0], 40, 12), "0");
  EXPECT_EQ(Cell(gs.rows[1], 40, 12), "0.3");
}

TEST_F(ReportTest, AmountTooWideForItsColumnShowsHashes) {
  chart.AddAccount("Huge", kSundryDebtors, 123456789.5);
  chart.AddAccount("Owner", kCapitalAccount, -123456789.5);
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(0, bs), 0) << output;
  // "123456789.50" needs 12 characters and the column has 11. Cutting it would show a believable
  // but different amount.
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).rightAmount, "###########");
}

// A later period: a profit of 500 carried into "P&L A/C", a sale of 200 and
// drawings of 100 against the account in the period.
TEST_F(ReportTest, LaterPeriodExplainsTheCarriedResultWithItsSigns) {
  glb.periodStart = Date(1, 4, 2004);
  glb.periodEnd = Date(31, 3, 2005);
  glb.currentDate = Date(31, 3, 2005);
  chart.AddAccount("Capital", kCapitalAccount, -1000);
  const int sales = chart.AddAccount("Sales A/c", kSales);
  chart.block.broughtForward[0] = 1500;
  chart.block.broughtForward[1] = -500;
  // The openings cancel out, 1000 against -1000, so no opening difference enters the sheet. The
  // 500 of profit comes in through the brought-forward balances alone.
  WriteOpenings({1000, 0, -1000});
  WriteEntries({TwoLineVoucher(0, sales, 200, Date(1, 5, 2004), 1), TwoLineVoucher(1, 0, 100, Date(2, 5, 2004), 2)});
  TwoSidedReply pl, bs;
  ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
  EXPECT_DOUBLE_EQ(pl.netResult, -200);
  ASSERT_EQ(RunBalanceSheet(pl.netResult, bs, 1), 0) << output;
  EXPECT_EQ(bs.side, 1);
  // 500 carried + 200 of this period - 100 drawn = 600. Together with capital of 1000 that meets
  // cash of 1500 + 200 - 100 = 1600.
  EXPECT_DOUBLE_EQ(bs.amount, 600);
  ASSERT_GE(bs.rows.size(), 5u);
  EXPECT_EQ(SplitTwoSided(bs.rows[1]).leftName, "Net Profit");
  EXPECT_EQ(SplitTwoSided(bs.rows[1]).leftAmount, "600.00");
  EXPECT_EQ(Trim(SplitTwoSided(bs.rows[2]).leftName), "Opn Bal    500.00");
  EXPECT_EQ(Trim(SplitTwoSided(bs.rows[3]).leftName), "Current    200.00");
  EXPECT_EQ(Trim(SplitTwoSided(bs.rows[4]).leftName), "Less       100.00");
  EXPECT_EQ(Cell(bs.total, 26, 12), "1600.00");
  // The brought-forward balances are parked in "PLtmp2.ppk" for a later period.
  const std::vector<uint8_t> parked = ReadFile("PLtmp2.ppk");
  ASSERT_EQ(parked.size(), 8u * 4);
  ByteReader in(parked);
  EXPECT_EQ(in.F64(), 1500);
  EXPECT_EQ(in.F64(), -500);
  TrialBalanceReply tb;
  ASSERT_EQ(RunTrialBalance(tb), 0) << output;
  // The second row from the end is "P&L Account". It holds 500 - 100 = 400 on the credit side; the
  // period's 200 is still in the Sales row and not yet part of it.
  EXPECT_EQ(Cell(tb.rows[tb.rows.size() - 2], 57, 15), "400.00");
  EXPECT_EQ(Cell(tb.total, 48, 12), Cell(tb.total, 65, 12));
}

TEST_F(WorkedExample, BalanceSheetWithPercentagesAndAScale) {
  TwoSidedReply bs;
  ASSERT_EQ(RunBalanceSheet(-300, bs, 0, true), 0) << output;
  // Widths 17: the amount, a blank and its share of the column, then '%'.
  EXPECT_EQ(bs.rows[0].substr(0, 36), FormatText("%-17s %17s%%", "Capital Account", "    1000.00 76.9"));
  EXPECT_EQ(bs.rows[0].substr(37, 36), FormatText("%-17s %17s%%", "Current Assets", "    1300.00 100"));
  // The narrower name cell cuts "0.00" to "0.", and the blank amount cell is given a share of 0.0
  // instead of staying empty.
  EXPECT_EQ(bs.rows[2].substr(0, 36), FormatText("%-17s %17s%%", "  Opn Bal      0.", "             0.0"));
  EXPECT_EQ(bs.total, "Total                     1300.00 100%    Total                 1300.00 100%");
  EXPECT_EQ(bs.total.size(), 76u);
  ASSERT_EQ(RunBalanceSheet(-300, bs, 0, false, 10000000), 0) << output;
  // The label "Scaled To Ten Millions" is cut to 20 characters in the title. At this scale 1000
  // becomes 0.0001 and shows as 0.00.
  EXPECT_EQ(bs.title.substr(0, 38), "Balance Sheet Scaled To Ten Millio    ");
  EXPECT_EQ(SplitTwoSided(bs.rows[0]).leftAmount, "0.00");
}

TEST_F(ReportTest, GroupSummaryHeadingIsCutToItsSlot) {
  GroupSummaryReply gs;
  ASSERT_EQ(RunGroupSummary(kSundryDebtors, gs, false, 10000), 0) << output;
  EXPECT_EQ(gs.heading.size(), 80u);
  // With this label the text comes to 2 + 30 + 1 + 23 + 25 = 81 characters, one more than the
  // slot, so the last "s" is lost.
  EXPECT_EQ(gs.heading, FormatText("  %-30s %s         Closing Balance", "Sundry Debtors", "Scaled To Ten Thousands"));
}

}  // namespace
