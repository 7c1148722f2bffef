// A company's life across the programs: installed and created by fima, its
// chart written as the masters write it, vouchers posted through vobk with
// a narration counter, a second year opened from the first, and every
// report of both years tying up with the vouchers that went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/working_dates.h"
#include "tests/e2e/books.h"
#include "tests/support/caller.h"
#include "tests/support/reply_reader.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace e2e {
namespace {

using fixture::Date;

class CompanyLife : public Books {
 protected:
  // Debits equal credits, row by row and in the total line.
  static void ExpectTied(const TrialBalance& tb, const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    EXPECT_NEAR(Sum(tb.debits), Sum(tb.credits), 0.005) << tb.total;
    std::istringstream total(tb.total);
    std::string word, debit, credit;
    total >> word >> debit >> credit;
    EXPECT_EQ(word, "GrandTotal");
    EXPECT_EQ(debit, credit) << tb.total;
    EXPECT_NEAR(Amount(debit), Sum(tb.debits), 0.005);
  }
  // The two sides of the balance sheet agree; the P&L A/C row stands on
  // the side the profit and loss account's result says.
  static void ExpectAgreeing(const TwoSided& bs, double plResult,
                             const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    EXPECT_NEAR(Sum(bs.leftAmounts), Sum(bs.rightAmounts), 0.005) << bs.total;
    std::istringstream total(bs.total);
    std::string w1, left, w2, right;
    total >> w1 >> left >> w2 >> right;
    EXPECT_EQ(left, right) << bs.total;
    EXPECT_NEAR(Amount(left), Sum(bs.leftAmounts), 0.005);
    EXPECT_EQ(bs.side, plResult < 0 ? 1 : 0) << "result " << plResult;
    const std::vector<std::string>& names = bs.side == 1 ? bs.leftNames : bs.rightNames;
    EXPECT_NE(std::find(names.begin(), names.end(), bs.side == 1 ? "Net Profit" : "Net Loss"), names.end());
  }
  static std::size_t RowOf(const TrialBalance& tb, const std::string& name,
                           const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    auto it = std::find(tb.names.begin(), tb.names.end(), name);
    EXPECT_NE(it, tb.names.end()) << name;
    return static_cast<std::size_t>(it - tb.names.begin());
  }
  double ExpectedResult(PackedDate from, PackedDate to) const {
    double result = 0;
    for (int a = 0; a < kAccountCount; ++a)
      if (IsIncomeOrExpense(a)) result += ExpectedBalance(a, from, to);
    return result;
  }
};

TEST_F(CompanyLife, TwoYearsOfBooksTieUpAcrossThePrograms) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  const PackedDate books = Date(1, 4, 2003), yearEnd = Date(31, 3, 2004);

  // The first year's day book: the vouchers of 1-9-2003 in posting order,
  // each by its first line.
  DayBook day = RunDayBook();
  ASSERT_EQ(day.n, 3);
  EXPECT_EQ(day.rows[0].number, "3");
  EXPECT_EQ(day.rows[0].account, "Rent");
  EXPECT_EQ(day.rows[0].debit, "200");
  EXPECT_EQ(day.rows[0].credit, "");
  EXPECT_EQ(day.rows[1].number, "4");
  EXPECT_EQ(day.rows[1].account, "Cash");
  EXPECT_EQ(day.rows[1].debit, "400");
  EXPECT_EQ(day.rows[2].number, "5");
  EXPECT_EQ(day.rows[2].account, "Sales");
  EXPECT_EQ(day.rows[2].debit, "");
  EXPECT_EQ(day.rows[2].credit, "99.99");
  EXPECT_NE(day.title.find("Sunrise Traders"), std::string::npos) << day.title;
  EXPECT_NE(day.dateLine.find("For 1-"), std::string::npos) << day.dateLine;

  // The first year at its end: every report ties.
  currentDate = yearEnd;
  TrialBalance tb = RunTrialBalance();
  ExpectTied(tb);
  // Openings sum to -1200: the difference stands under Debit.
  EXPECT_NEAR(tb.debits[RowOf(tb, "Opn Bal Diff")], 1200, 0.005);
  TwoSided pl = RunProfitAndLoss(true);
  EXPECT_NEAR(pl.netResult, ExpectedResult(books, yearEnd), 0.005);
  EXPECT_NEAR(pl.netResult, -599.99, 0.005);
  TwoSided bs = RunBalanceSheet(pl.netResult);
  ExpectAgreeing(bs, pl.netResult);
  EXPECT_NEAR(bs.amount, 599.99, 0.005);

  // The second year opens from the first: balances at its start from the
  // vouchers before it, the result carried into "P&L A/C", income and
  // expense at zero, numbering going on.
  const PackedDate start = Date(1, 4, 2004), end = Date(31, 3, 2005);
  ASSERT_NO_FATAL_FAILURE(OpenPeriod(start, end));
  EXPECT_EQ(nextVoucherNumber, 6u);
  EXPECT_EQ(balanceSheetSideFlag, 1);
  for (int a = 0; a < kAccountCount; ++a) {
    double expected = IsIncomeOrExpense(a) ? 0 : ExpectedBalance(a, books, yearEnd);
    if (a == kProfitAndLoss) expected = ExpectedResult(books, yearEnd);
    EXPECT_NEAR(accountTable.broughtForward[a], expected, 0.005) << accountTable.names[a];
  }
  EXPECT_NEAR(accountTable.broughtForward[kProfitAndLoss], -599.99, 0.005);
  EXPECT_NEAR(accountTable.broughtForward[kCash], 600, 0.005);

  // The voucher screen opens on the next counter value; the current
  // balances are those at the period start.
  EXPECT_EQ(Narration(), "Bill No 106 of the day");
  for (int a = 0; a < kAccountCount; ++a)
    EXPECT_NEAR(currentBalances[a], accountTable.broughtForward[a], 0.005) << accountTable.names[a];
  const std::vector<std::pair<PackedDate, std::vector<Line>>> vouchers = {
      {Date(2, 5, 2004), {Debit(kCash, 250.75), Credit(kSales, 250.75)}},
      {Date(15, 6, 2004), {Debit(kPurchases, 120.10), Credit(kCash, 120.10)}},
      {Date(15, 6, 2004), {Debit(kDebtor, 330.20), Credit(kSales, 330.20)}},
      {Date(15, 6, 2004), {Debit(kRent, 75.5), Debit(kPurchases, 10.05), Credit(kBank, 85.55)}},
  };
  int counter = 107;
  for (const auto& [date, lines] : vouchers)
    EXPECT_EQ(Post(date, lines), "Bill No " + std::to_string(counter++) + " of the day");

  // The counter file holds the template and the last number given.
  {
    fixture::ReplyReader counters(drive.ReadFile(CompanyFolder(company) + "/ab01.dat"));
    EXPECT_EQ(counters.Text(200), standardNarration);
    EXPECT_EQ(counters.I16(), 1);
    EXPECT_EQ(counters.I32(), 110);
  }

  day = RunDayBook();
  ASSERT_EQ(day.n, 3);
  const char* numbers[] = {"7", "8", "9"};
  const char* accounts[] = {"Purchases", "Ravi Stores", "Rent"};
  const char* debits[] = {"120.1", "330.2", "75.5"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(day.rows[i].number, numbers[i]);
    EXPECT_EQ(day.rows[i].account, accounts[i]);
    EXPECT_EQ(day.rows[i].debit, debits[i]);
    EXPECT_EQ(day.rows[i].credit, "");
  }

  // The second year's reports count its own vouchers on top of the
  // balances brought forward.
  const PackedDate today = currentDate;
  Narration();
  EXPECT_NEAR(currentBalances[kCash], ExpectedBalance(kCash, books, today), 0.005);
  EXPECT_NEAR(currentBalances[kCash], 730.65, 0.005);
  tb = RunTrialBalance();
  ExpectTied(tb);
  const std::size_t pnl = RowOf(tb, "P&L Account");
  EXPECT_NEAR(tb.credits[pnl], 599.99, 0.005);
  EXPECT_NEAR(tb.debits[RowOf(tb, "Opn Bal Diff")], 1200, 0.005);
  pl = RunProfitAndLoss(true);
  EXPECT_NEAR(pl.netResult, ExpectedResult(start, today), 0.005);
  EXPECT_NEAR(pl.netResult, -375.30, 0.005);
  bs = RunBalanceSheet(pl.netResult);
  ExpectAgreeing(bs, pl.netResult);
  // The P&L A/C row carries the first year's profit and this year's.
  EXPECT_NEAR(bs.amount, 599.99 + 375.30, 0.005);

  // acctmain ends inside the company: fima's clean-up takes the run files
  // and the report temporaries and leaves the books.
  const auto companyFiles = CompanyFiles();
  ASSERT_EQ(companyFiles.size(), 5u);
  EXPECT_TRUE(drive.Exists(CompanyFolder(company) + "/PLtmp2.ppk"));
  ByteWriter home;
  home.TextSlot(kHome, 90);
  fixture::ProgramRun run = RunFima(CompanyFolder(company), 9, home.Data(), "key Esc\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* gone : {"glbdat", "prsc", "PLtmp2.ppk"})
    EXPECT_FALSE(drive.Exists(CompanyFolder(company) + "/" + gone)) << gone;
  EXPECT_FALSE(drive.Exists(std::string(kData) + "/glbdat"));
  EXPECT_FALSE(drive.Exists(std::string(kData) + "/prsc"));
  EXPECT_EQ(CompanyFiles(), companyFiles);
  EXPECT_TRUE(drive.Exists(std::string(kData) + "/main.ppk"));
}

// The P&L A/C row of a later period sums the result carried in, the
// period's own result and what was posted to the account directly,
// whichever way each of them goes.
TEST_F(CompanyLife, LaterPeriodResultsAddUpWithTheCarriedOne) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  const PackedDate start = Date(1, 4, 2004), end = Date(31, 3, 2005);
  ASSERT_NO_FATAL_FAILURE(OpenPeriod(start, end));
  ASSERT_NEAR(accountTable.broughtForward[kProfitAndLoss], -599.99, 0.005);
  struct Step {
    const char* what;
    std::vector<Line> lines;
    double pnlAccount;  // the P&L A/C balance the sheet must show, + loss
  };
  const Step steps[] = {
      {"a loss larger than the carried profit", {Debit(kRent, 1000), Credit(kBank, 1000)}, -599.99 + 1000},
      {"profit put to capital", {Debit(kProfitAndLoss, 250), Credit(kCapital, 250)}, -599.99 + 1000 + 250},
      {"a sale turns the year", {Debit(kDebtor, 2000), Credit(kSales, 2000)}, -599.99 + 1000 + 250 - 2000},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Post(Date(10, 8, 2004), step.lines);
    ExpectTied(RunTrialBalance());
    const TwoSided pl = RunProfitAndLoss(true);
    EXPECT_NEAR(pl.netResult, ExpectedResult(start, currentDate), 0.005);
    const TwoSided bs = RunBalanceSheet(pl.netResult);
    EXPECT_NEAR(Sum(bs.leftAmounts), Sum(bs.rightAmounts), 0.005) << bs.total;
    EXPECT_NEAR(bs.amount, std::fabs(step.pnlAccount), 0.005);
    EXPECT_EQ(bs.side, step.pnlAccount < 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace e2e
