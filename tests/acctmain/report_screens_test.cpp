// The report screens over the real vobk: the trial balance, the balance
// sheet and the profit and loss account of the first year and of the
// second (a period after the books begin), with their figures checked
// against the vouchers, their drill-downs, and the day book of a date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "acctmain/books/books.h"
#include "acctmain/company/key_panel_actions.h"
#include "acctmain/state/working_state.h"
#include "common/chart_tables.h"
#include "common/working_dates.h"
#include "tests/acctmain/report_books.h"
#include "tests/support/caller.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using namespace report_test;
using fixture::Date;

constexpr double kCent = 0.005;

class ReportScreens : public ::testing::Test {
 protected:
  widget_test::RunResult Run(const std::string& script, bool secondYear,
                             const std::function<void(widget_test::Probe&)>& body) {
    return RunInCompany(books, script, body, secondYear);
  }
  // The state in this process as the run had it: the second year's
  // balances are set up here the same way for the expected figures.
  void UseYear(bool secondYear, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    if (!secondYear) return;
    widget_test::RunResult run = widget_test::RunHeadless("", [&](widget_test::Probe& probe) {
      books.EnterCompany();
      probe.Check(books.OpenSecondYear(Date(15, 6, 2004)).empty(), "second year");
      // Hand the balances back to the test process.
      std::string text;
      for (int a = 0; a < kAccountCount; ++a) text += std::to_string(accountTable.broughtForward[a]) + " ";
      std::ofstream(probe.Folder() + "/balances") << text;
    });
    ASSERT_EQ(run.failures, "");
    std::istringstream in(widget_test::ReadText(run.folder + "/balances"));
    for (int a = 0; a < kAccountCount; ++a) in >> accountTable.broughtForward[a];
    periodStart = SecondYearStart();
    periodEnd = SecondYearEnd();
    currentDate = Date(15, 6, 2004);
  }
  PrintRequest PrintOne(bool secondYear, const std::function<void()>& screen,
                        const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    widget_test::RunResult run = Run("", secondYear, [&](widget_test::Probe&) { screen(); });
    std::vector<PrintRequest> printed = books.Printed();
    EXPECT_EQ(printed.size(), 1u);
    return printed.empty() ? PrintRequest{} : printed.back();
  }

  ReportBooks books;
};

// Trial balance rows: name, Debit, Credit.
struct TrialRow {
  std::string name;
  double debit, credit;
};
std::vector<TrialRow> TrialRows(const PrintRequest& printed) {
  std::vector<TrialRow> rows;
  for (const std::string& line : printed.lines)
    rows.push_back({Cell(line, 0, 40), Amount(Cell(line, 41, 15)), Amount(Cell(line, 57, 15))});
  return rows;
}

// The trial balance ties in both years, every group row is the roll-up
// of its accounts' closing balances, and the carried result stands in the
// "P&L Account" row of the second year.
TEST_F(ReportScreens, TrialBalanceTiesInEveryPeriod) {
  for (const bool secondYear : {false, true}) {
    SCOPED_TRACE(secondYear ? "second year" : "first year");
    books.OpenFirstYear(FirstYearEnd());
    const PrintRequest printed = PrintOne(secondYear, [] { acctmain::BrowseTrialBalance(1); });
    ASSERT_NO_FATAL_FAILURE(UseYear(secondYear));
    EXPECT_EQ(printed.reportType, kReportTrialBalance);
    EXPECT_EQ(printed.titleText, "Trial Balance");
    EXPECT_EQ(printed.subTitleText, "Empty");
    double debits = 0, credits = 0;
    int groupRows = 0;
    for (const TrialRow& row : TrialRows(printed)) {
      debits += row.debit;
      credits += row.credit;
      for (int g = 1; g < groupTable.count; ++g) {
        if (groupTable.parent[g] != 0 || groupTable.names[g] != row.name) continue;
        ++groupRows;
        EXPECT_NEAR(row.debit, books.GroupDebit(g), kCent) << row.name;
        EXPECT_NEAR(row.credit, books.GroupCredit(g), kCent) << row.name;
      }
    }
    EXPECT_EQ(groupRows, static_cast<int>(printed.lines.size()) - 2);
    const std::vector<TrialRow> rows = TrialRows(printed);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].name, "P&L Account");
    EXPECT_NEAR(rows[rows.size() - 2].credit, secondYear ? 750.75 : 0, kCent);
    EXPECT_EQ(rows.back().name, "Opn Bal Diff");
    EXPECT_NEAR(rows.back().debit, 1200, kCent);
    EXPECT_NEAR(debits, credits, kCent);
    const std::vector<double> totals = Amounts(printed.totalLine);
    ASSERT_EQ(totals.size(), 2u) << printed.totalLine;
    EXPECT_NEAR(totals[0], debits, kCent);
    EXPECT_NEAR(totals[1], credits, kCent);
    // Cash goes on from the first year into the second.
    EXPECT_NEAR(books.Closing(kCash),
                fixture::BalanceOf(books.vouchers, kCash, BooksBegin(), currentDate, books.openings[kCash]), kCent);
    std::filesystem::remove(books.drive.CompanyPath() + "/printed.0");
  }
}

// Two-sided rows: left name and amount, right name and amount (the P&L
// A/C row's explanation lines stand in the name column, their amount
// cells blank).
struct SideRow {
  std::string leftName, rightName;
  double left, right;
};
std::vector<SideRow> SideRows(const PrintRequest& printed) {
  std::vector<SideRow> rows;
  for (const std::string& line : printed.lines) {
    const fixture::TwoSidedRow row = fixture::SplitTwoSided(line);
    rows.push_back({row.leftName, row.rightName, Amount(row.leftAmount), Amount(row.rightAmount)});
  }
  return rows;
}

// The profit and loss account counts the period's own income and
// expense; the balance sheet's sides agree, its P&L A/C row carrying the
// earlier years' result and this one's.
TEST_F(ReportScreens, ProfitAndLossAndBalanceSheetAgreeInEveryPeriod) {
  // Amount columns without percentages, to be read back.
  acctmain::showPercentInBalanceSheet = 0;
  for (const bool secondYear : {false, true}) {
    SCOPED_TRACE(secondYear ? "second year" : "first year");
    books.OpenFirstYear(FirstYearEnd());
    const PrintRequest pl = PrintOne(secondYear, [] { acctmain::ShowProfitAndLoss(1); });
    std::filesystem::remove(books.drive.CompanyPath() + "/printed.0");
    books.OpenFirstYear(FirstYearEnd());
    const PrintRequest bs = PrintOne(secondYear, [] { acctmain::ShowBalanceSheet(1); });
    std::filesystem::remove(books.drive.CompanyPath() + "/printed.0");
    ASSERT_NO_FATAL_FAILURE(UseYear(secondYear));
    const double profit = -books.Result();
    EXPECT_NEAR(profit, secondYear ? 44.60 : 750.75, kCent);

    EXPECT_EQ(pl.reportType, kReportProfitAndLoss);
    EXPECT_EQ(pl.titleText, "Profit And Loss Account");
    EXPECT_EQ(pl.subTitleText, "Empty");
    bool netProfitRow = false;
    for (const SideRow& row : SideRows(pl)) {
      if (row.leftName == "Net Profit") {
        netProfitRow = true;
        EXPECT_NEAR(row.left, profit, kCent);
      }
      if (row.leftName == "Rent") ADD_FAILURE() << "accounts are not rows";
    }
    EXPECT_TRUE(netProfitRow);

    EXPECT_EQ(bs.reportType, kReportBalanceSheet);
    EXPECT_EQ(bs.titleText, "Balance Sheet");
    double left = 0, right = 0;
    bool profitAndLossRow = false;
    for (const SideRow& row : SideRows(bs)) {
      left += row.left;
      right += row.right;
      if (row.leftName == "Net Profit") {
        profitAndLossRow = true;
        EXPECT_NEAR(row.left, secondYear ? 750.75 + 44.60 : 750.75, kCent);
      }
      if (row.rightName == "Current Assets") {
        EXPECT_NEAR(row.right, books.GroupDebit(kCurrentAssets), kCent);
      }
    }
    EXPECT_TRUE(profitAndLossRow);
    EXPECT_NEAR(left, right, kCent);
    const std::vector<double> totals = Amounts(bs.totalLine);
    ASSERT_EQ(totals.size(), 2u) << bs.totalLine;
    EXPECT_NEAR(totals[0], left, kCent);
    EXPECT_NEAR(totals[1], right, kCent);
  }
}

// The trial balance on the screen: Enter on "Current Assets" opens its
// summary, Esc brings the trial balance back, Esc ends; one vobk run per
// screen shown.
TEST_F(ReportScreens, TrialBalanceScreenOpensAGroupSummary) {
  widget_test::RunResult run = Run("snap trial_balance\nkey Down\nkey Enter\nkey Esc\nkey Esc\n", false,
                                   [](widget_test::Probe&) { acctmain::BrowseTrialBalance(0); });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const int first = FindText(texts, "  Trial Balance For 1-4-2003 - 31-3-2004");
  const int summary = FindText(texts, "  Current Assets ", first);
  const int again = FindText(texts, "  Trial Balance For", summary);
  EXPECT_GE(first, 0);
  EXPECT_GT(summary, first);
  EXPECT_GT(again, summary);
  EXPECT_EQ(VobkRuns(run.trace), 3);
  // The total line under the list, tied.
  bool totalShown = false;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(run.trace)) {
    if (t.x != 4 || t.y != 418 || t.text.rfind("GrandTotal", 0) != 0) continue;
    totalShown = true;
    const std::vector<double> totals = Amounts(t.text);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_NEAR(totals[0], totals[1], kCent);
    EXPECT_NEAR(totals[0], books.GroupDebit(kCurrentAssets) + 800 + 200 + 1200, kCent);
  }
  EXPECT_TRUE(totalShown);
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Current Assets"));
  EXPECT_EQ(widget_test::CompareWithGolden(run, "trial_balance", "tests/acctmain/golden"), "");
}

// The balance sheet's P&L A/C row opens the profit and loss account; its
// Purchases row opens that group's summary; Esc walks back up.
TEST_F(ReportScreens, BalanceSheetOpensTheProfitAndLossAccount) {
  // Left column: "Capital Account", then "Net Profit"; the profit and
  // loss account's first left row is "Purchases".
  widget_test::RunResult run =
      Run("snap balance_sheet\nkey Down\nkey Enter\nsnap profit_and_loss\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n",
          false, [](widget_test::Probe& probe) {
            probe.Equal(acctmain::ShowBalanceSheet(0), -3, "answer");
            probe.Equal(accountTable.broughtForward[kCash], 1000.0, "balances put back");
          });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const int sheet = FindText(texts, "Liabilities         as at 31-3-2004");
  const int account = FindText(texts, "Particulars         as at 31-3-2004", sheet);
  const int purchases = FindText(texts, "  Purchases ", account);
  const int accountAgain = FindText(texts, "Particulars         as at", purchases);
  const int sheetAgain = FindText(texts, "Liabilities ", accountAgain);
  EXPECT_GE(sheet, 0);
  EXPECT_GT(account, sheet);
  EXPECT_GT(purchases, account);
  EXPECT_GT(accountAgain, purchases);
  EXPECT_GT(sheetAgain, accountAgain);
  EXPECT_EQ(widget_test::CompareWithGolden(run, "balance_sheet", "tests/acctmain/golden"), "");
  EXPECT_EQ(widget_test::CompareWithGolden(run, "profit_and_loss", "tests/acctmain/golden"), "");
  // The first year starts on the books' beginning: nothing parked.
  for (const char* parked : {"PLtmp3.ppk", "PAndLtmp.ppk"}) {
    ASSERT_TRUE(books.drive.Drive().Exists(std::string(fixture::BooksDrive::kCompany) + "/" + parked)) << parked;
    EXPECT_TRUE(books.drive.Drive().ReadFile(std::string(fixture::BooksDrive::kCompany) + "/" + parked).empty());
  }
}

// The same walk in the second year: both parking files hold the balances
// while their reports run, and the balances are back afterwards.
TEST_F(ReportScreens, BalanceSheetOfALaterPeriodOpensItsProfitAndLoss) {
  widget_test::RunResult run = Run("key Down\nkey Enter\nkey Esc\nkey Esc\n", true, [](widget_test::Probe& probe) {
    const double cash = accountTable.broughtForward[kCash];
    probe.Equal(acctmain::ShowBalanceSheet(0), -3, "answer");
    probe.Equal(accountTable.broughtForward[kCash], cash, "balances put back");
  });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const int sheet = FindText(texts, "Liabilities         as at 15-6-2004");
  const int account = FindText(texts, "Particulars         as at 15-6-2004", sheet);
  EXPECT_GE(sheet, 0);
  EXPECT_GT(account, sheet);
  EXPECT_GT(FindText(texts, "Liabilities ", account), account);
  for (const char* parked : {"PLtmp3.ppk", "PAndLtmp.ppk"})
    EXPECT_EQ(books.drive.Drive().ReadFile(std::string(fixture::BooksDrive::kCompany) + "/" + parked).size(),
              8u * kAccountCount)
        << parked;
}

// A later period parks the balances for the profit and loss screen and
// puts them back after it.
TEST_F(ReportScreens, LaterPeriodParksAndRestoresTheBalances) {
  widget_test::RunResult run = Run("key Esc\n", true, [](widget_test::Probe& probe) {
    std::vector<double> before(accountTable.broughtForward.begin(),
                               accountTable.broughtForward.begin() + kAccountCount);
    probe.Equal(acctmain::ShowProfitAndLoss(0), -3, "answer");
    for (int a = 0; a < kAccountCount; ++a)
      probe.Equal(accountTable.broughtForward[a], before[a], "balance " + accountTable.names[a]);
  });
  EXPECT_EQ(books.drive.Drive().ReadFile(std::string(fixture::BooksDrive::kCompany) + "/PAndLtmp.ppk").size(),
            8u * kAccountCount);
}

// The day book of 1-9-2003 lists its two vouchers; Enter opens the first
// (the voucher screen, left with its quit question) and the list comes
// back afresh.
TEST_F(ReportScreens, DayBookShowsTheVouchersOfTheDate) {
  books.OpenFirstYear(Date(1, 9, 2003));
  widget_test::RunResult run =
      Run("snap day_book\nkey Enter\nwait 1\nkey Esc\nwait 1\nkey y\nwait 1\nkey Esc\n", false,
          [](widget_test::Probe& probe) { probe.Equal(acctmain::BrowseDayBook(0), -3, "answer"); });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const int first = FindText(texts, "  Day Book               Sunrise Traders");
  EXPECT_GE(first, 0);
  EXPECT_GT(FindText(texts, "  Day Book ", first + 1), first);
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "For 1-Sep"));
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Rent"));
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Cash"));
  // Day book, the picked row's voucher id, the voucher loaded, the day book again.
  EXPECT_EQ(VobkRuns(run.trace), 4);

  // A date without vouchers: the empty-list message, nothing picked.
  books.OpenFirstYear(Date(2, 9, 2003));
  run = Run("key Enter\n", false, [](widget_test::Probe& probe) {
    int32_t id = 0;
    probe.Equal(acctmain::PickDayBookVoucher(id, 0), -1, "answer");
  });
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "No Option To Display"));
}

// "Show % In Bal Sheet" and "Show % In Grp Summary" each set their own
// report: one answered Yes, the other No, then both reports shown; the
// percentages show in their total lines ("100%") only where asked.
TEST_F(ReportScreens, EachPercentSettingGoesToItsOwnReport) {
  struct Case {
    bool balanceSheet, groupSummary;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.balanceSheet ? "balance sheet only" : "group summary only");
    books.OpenFirstYear(FirstYearEnd());
    auto answer = [](bool yes) { return std::string(yes ? "" : "key Down\n") + "key Enter\nwait 1\n"; };
    // Three number fields kept, the two questions, narration and alarm
    // kept, accepted; then each report left with Esc.
    const std::string script = "wait 1\nkey Enter\nkey Enter\nkey Enter\nwait 1\n" + answer(c.balanceSheet) +
                               answer(c.groupSummary) + "key Enter\nkey Enter\nwait 1\nkey y\nwait 1\n" +
                               "key Esc\nwait 1\nkey Esc\n";
    widget_test::RunResult run = Run(script, false, [&](widget_test::Probe& probe) {
      acctmain::RunSettingsScreen();
      probe.Equal(static_cast<int>(acctmain::showPercentInBalanceSheet), c.balanceSheet ? 1 : 0, "balance sheet");
      probe.Equal(static_cast<int>(acctmain::showPercentInGroupSummary), c.groupSummary ? 1 : 0, "group summary");
      acctmain::ShowBalanceSheet(0);
      acctmain::BrowseGroup(kCurrentAssets);
    });
    const std::vector<std::string> texts = WholeTexts(run.trace);
    const int sheetTotal = FindText(texts, "Total ");
    const int summaryTotal = std::max(FindText(texts, "  GrandTotal"), FindText(texts, " GrandTotal"));
    ASSERT_GE(sheetTotal, 0);
    ASSERT_GE(summaryTotal, 0);
    EXPECT_EQ(texts[static_cast<std::size_t>(sheetTotal)].find("100%") != std::string::npos, c.balanceSheet)
        << texts[static_cast<std::size_t>(sheetTotal)];
    EXPECT_EQ(texts[static_cast<std::size_t>(summaryTotal)].find("100%") != std::string::npos, c.groupSummary)
        << texts[static_cast<std::size_t>(summaryTotal)];
  }
}

}  // namespace
