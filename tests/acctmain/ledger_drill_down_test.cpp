// The drill-down over the real vobk: the ledger of Cash month by month
// with its graph, a month's vouchers, the group summary of "Current
// Assets" with its sub-groups and accounts, and the way back up.
#include <gtest/gtest.h>

#include "acctmain/books/books.h"
#include "acctmain/books/index_stack.h"
#include "acctmain/books/report_screens.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/working_dates.h"
#include "tests/acctmain/report_books.h"
#include "tests/support/forked_run.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using namespace report_test;

class LedgerDrillDown : public ::testing::Test {
 protected:
  widget_test::RunResult Run(const std::string& script, const std::function<void(widget_test::Probe&)>& body) {
    return RunInCompany(books, script, body);
  }
  ReportBooks books;
};

const char* const kMonths[] = {"Apr", "May", "June", "July", "Aug", "Sept", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar"};

// Twelve month rows with closing balances that follow the vouchers, one
// bar of colour 6 per month with its label under the base line; May
// (row 1) lists its voucher and opens it (the voucher screen, left with
// its quit question); June has none.
TEST_F(LedgerDrillDown, LedgerOfCashByMonthWithItsGraph) {
  widget_test::RunResult run =
      Run("snap ledger_months\nkey Down\nkey Enter\nsnap month_vouchers\nkey Enter\nwait 1\nkey Esc\nwait 1\nkey "
          "y\nwait 1\n"
          "key Esc\nwait 1\nkey Down\nkey Down\nkey Enter\nkey Space\nkey Esc\n",
          [](widget_test::Probe& probe) {
            probe.Equal(acctmain::ShowLedgerMonths(kCash, 1), -3, "printed");
            acctmain::BrowseLedger(kCash, 0);
          });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const int months = FindText(texts, "Monthly Summary Of A/c Cash");
  const int vouchers = FindText(texts, "Journal Vouchers Of A/c Cash for month May", months);
  const int monthsAgain = FindText(texts, "Monthly Summary Of A/c Cash", vouchers);
  EXPECT_GE(months, 0);
  EXPECT_GT(vouchers, months);
  EXPECT_GT(monthsAgain, vouchers);
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "No Voucher"));
  EXPECT_GE(FindText(texts, "Vertical Scaling Used Per Pixel"), 0);
  for (int i = 0; i < 12; ++i)
    EXPECT_TRUE(widget_test::HasText(run.trace, 8 + i * 44 + 10, 428, 5, kMonths[i])) << kMonths[i];
  // Months: the printed rows, closing balances as the vouchers give them.
  const std::vector<PrintRequest> printed = books.Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].reportType, kReportLedger);
  EXPECT_EQ(printed[0].titleText, "Monthly Summary Of A/c Cash            ");
  EXPECT_EQ(printed[0].subTitleText, "Cash");
  EXPECT_EQ(printed[0].totalLine, "Total Unknown");
  ASSERT_EQ(printed[0].lines.size(), 12u);
  const double closings[] = {1000, 200, 200, 200, 200, 600, 600, 600, 600, 600, 600, 850.75};
  for (std::size_t i = 0; i < 12; ++i) {
    const std::string& row = printed[0].lines[i];
    const std::string closing = Cell(row, 41, 15);
    EXPECT_NEAR(Amount(closing.substr(0, closing.size() - 3)), closings[i], 0.005) << row;
    EXPECT_EQ(closing.substr(closing.size() - 3), " Dr") << row;
  }
  EXPECT_NEAR(Amount(Cell(printed[0].lines[1], 15, 12)), 0, 0.005);
  EXPECT_NEAR(Amount(Cell(printed[0].lines[1], 28, 12)), 800, 0.005);
  EXPECT_EQ(widget_test::CompareWithGolden(run, "ledger_months", "tests/acctmain/golden"), "");
}

// Eight years from the books' beginning (1-4-2003 to 31-3-2011) are the
// 96 months the ledger holds: every one of them is printed, without
// "Limit Of Maxyears".
TEST_F(LedgerDrillDown, LedgerOfExactly96MonthsIsShownWhole) {
  books.OpenFirstYear(fixture::Date(31, 3, 2011));
  periodEnd = fixture::Date(31, 3, 2011);
  widget_test::RunResult run =
      Run("", [](widget_test::Probe& probe) { probe.Equal(acctmain::ShowLedgerMonths(kCash, 1), -3, "printed"); });
  EXPECT_FALSE(DrewOnSomeRow(run.trace, "Limit Of Maxyears"));
  const std::vector<PrintRequest> printed = books.Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].lines.size(), 96u);
}

// "Current Assets": its six sub-groups first, then its own account;
// a sub-group opens its summary, an account its ledger, Esc goes back to
// the summary it came from and Esc in the first summary ends.
TEST_F(LedgerDrillDown, GroupSummaryOfCurrentAssets) {
  std::string script = "key Enter\nkey Enter\nkey Esc\nkey Esc\n";  // Bank Accounts, City Bank's ledger, back
  for (int i = 0; i < 6; ++i) script += "key Down\n";
  script += "key Enter\nkey Esc\nkey Esc\n";  // Petty Float's ledger, back, end
  widget_test::RunResult run = Run(script, [](widget_test::Probe&) { acctmain::BrowseGroup(kCurrentAssets); });
  const std::vector<std::string> texts = WholeTexts(run.trace);
  const char* const order[] = {"  Current Assets ", "  Bank Accounts ",  "Monthly Summary Of A/c City Bank",
                               "  Bank Accounts ",  "  Current Assets ", "Monthly Summary Of A/c Petty Float",
                               "  Current Assets "};
  int at = 0;
  for (const char* text : order) {
    const int found = FindText(texts, text, at);
    EXPECT_GE(found, at) << text;
    if (found >= 0) at = found + 1;
  }
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Bank Accounts (G)"));
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Sundry Debtors (G)"));
  EXPECT_TRUE(DrewOnSomeRow(run.trace, "Petty Float (A)"));
  // The first summary's total: the accounts' closing balances rolled up.
  bool totalShown = false;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(run.trace)) {
    if (t.x != 4 || t.y != 418 || t.text.find("GrandTotal") == std::string::npos) continue;
    if (totalShown) break;
    totalShown = true;
    const std::vector<double> totals = Amounts(t.text);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_NEAR(totals[0], books.GroupDebit(kCurrentAssets), 0.005);
    EXPECT_NEAR(totals[1], books.GroupCredit(kCurrentAssets), 0.005);
  }
  EXPECT_TRUE(totalShown);
}

// A stored group tree with a cycle (A under B, B under A): walking round
// it as long as the user likes keeps the way back short: one Esc per
// distinct group.
TEST_F(LedgerDrillDown, GroupCycleKeepsTheWayBackShort) {
  AddGroup("Loop A", 27, 0);
  AddGroup("Loop B", 29, 0);
  groupTable.parent[29] = 30;
  std::string script;
  // Round and round: A, B, A, ... and B at the end, whose way back is A.
  for (int i = 0; i < 151; ++i) script += "key Enter\n";
  script += "key Esc\nkey Esc\n";
  widget_test::RunResult run = Run(script, [](widget_test::Probe&) { acctmain::BrowseGroup(29); });
  EXPECT_EQ(VobkRuns(run.trace), 1 + 151 + 1);
}

TEST(IndexStack, PushPopAndBounds) {
  acctmain::IndexStack stack;
  ASSERT_EQ(acctmain::IndexStack::Create(&stack), &stack);
  EXPECT_TRUE(stack.IsEmpty());
  for (int16_t i = 0; i < acctmain::kIndexStackCapacity; ++i) EXPECT_TRUE(stack.Push(i));
  EXPECT_FALSE(stack.Push(999));
  EXPECT_EQ(stack.Find(5), 5);
  stack.CutTo(5);
  EXPECT_EQ(stack.Pop(), 4);
  EXPECT_EQ(stack.Find(5), -1);
  while (!stack.IsEmpty()) stack.Pop();
  // Popping an empty stack is fatal error 47.
  const fixture::ForkedRun run = fixture::RunForked([&] { stack.Pop(); });
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Error: 47"), std::string::npos) << run.output;
}

// An account outside the chart: fatal error 320.
TEST(BrowseLedger, AccountOutsideTheChartIsFatal) {
  ResetAccountTable();
  const fixture::ForkedRun run = fixture::RunForked([] { acctmain::BrowseLedger(2, 0); });
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Error: 320"), std::string::npos) << run.output;
}

}  // namespace
