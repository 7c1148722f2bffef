// The tree reports against an independent book-keeper: a generated company
// exported as a journal, hledger's balances of the same books, agreement to
// the cent for a period from the books' beginning and for the year after.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "generated_company.h"
#include "report_fixture.h"
#include "tests/support/hledger.h"

using namespace common;
using fixture::CsvRows;
using fixture::ToCents;

namespace {

struct Year {
  const char* begin;  // hledger dates, the end exclusive
  const char* end;
  bool first;
};

class HledgerCrossCheck : public CompanyReportTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    CompanyReportTest::SetUp();
    ORVANTA_REQUIRE_HLEDGER();
  }

  std::string Hledger(const std::string& arguments) {
    bool ended = false;
    const std::string printed = fixture::RunHledger(folder / "books.journal", arguments, ended);
    EXPECT_TRUE(ended) << "hledger " << arguments;
    return printed;
  }

  // Account index -> balance in cents, from hledger's per-account balances.
  std::map<int, int64_t> AccountBalances(const std::string& arguments, int64_t* openingDiff = nullptr,
                                         int64_t* profitAndLoss = nullptr) {
    std::map<int, int64_t> balances;
    for (const auto& row : CsvRows(Hledger("bal -N --flat -O csv " + arguments))) {
      if (row.size() != 2 || row[0] == "account") continue;
      if (row[0] == "equity:OpeningDiff") {
        if (openingDiff) *openingDiff = ToCents(row[1]);
      } else if (row[0] == "equity:PL") {
        if (profitAndLoss) *profitAndLoss = ToCents(row[1]);
      } else {
        const std::size_t a = row[0].rfind(":A");
        if (a != std::string::npos) balances[std::atoi(row[0].c_str() + a + 2)] = ToCents(row[1]);
      }
    }
    return balances;
  }

  // The "total" of the named section of an hledger bs or is report, and its "Net:".
  static int64_t SectionTotal(const std::string& output, const std::string& section) {
    bool in = false;
    for (const auto& row : CsvRows(output)) {
      if (row.empty()) continue;
      if (row[0] == section) in = true;
      if (in && row[0] == "total") return row.size() > 1 ? ToCents(row[1]) : 0;
    }
    ADD_FAILURE() << "no " << section << " in " << output;
    return 0;
  }
  static int64_t NetLine(const std::string& output) {
    for (const auto& row : CsvRows(output))
      if (!row.empty() && row[0] == "Net:") return row.size() > 1 ? ToCents(row[1]) : 0;
    ADD_FAILURE() << "no Net: in " << output;
    return 0;
  }

  void CrossCheck(const GeneratedCompany& company, const Year& year) {
    const std::string span = std::string("-b ") + year.begin + " -e " + year.end;
    // Balance sheet accounts hold their history, income and expense accounts the year.
    int64_t openingDiff = 0, profitAndLossAccount = 0;
    const std::map<int, int64_t> history =
        AccountBalances(std::string("-H -e ") + year.end, &openingDiff, &profitAndLossAccount);
    const std::map<int, int64_t> ofYear = AccountBalances(span);
    // The result of the years before, carried into the account "P&L A/C".
    int64_t resultBefore = 0;
    if (!year.first)
      for (const auto& [a, cents] : AccountBalances(std::string("-H -e ") + year.begin))
        if (company.IsIncomeOrExpense(a)) resultBefore += cents;

    std::map<int, std::pair<int64_t, int64_t>> groupTotals;  // debit, credit
    std::map<int, int64_t> groupNet;
    for (int a = 0; a < company.block.AccountCount(); ++a) {
      if (a == 1) continue;  // "P&L A/C": its own row
      const auto& source = company.IsIncomeOrExpense(a) ? ofYear : history;
      const auto it = source.find(a);
      const int64_t cents = it == source.end() ? 0 : it->second;
      auto& t = groupTotals[company.TopGroup(a)];
      (cents >= 0 ? t.first : t.second) += cents >= 0 ? cents : -cents;
      groupNet[company.TopGroup(a)] += cents;
    }
    const int64_t x = profitAndLossAccount + resultBefore;  // the "P&L Account" row
    const int64_t d = -openingDiff;

    // Trial balance: each top-level group's two totals, the account and the difference.
    TrialBalanceReply tb;
    ASSERT_EQ(RunTrialBalance(tb), 0) << output;
    std::size_t row = 0;
    for (const auto& [g, totals] : groupTotals) {
      if (totals.first == 0 && totals.second == 0) continue;
      ASSERT_LT(row, tb.rows.size());
      EXPECT_EQ(tb.groups[row], g);
      EXPECT_EQ(ToCents(Cell(tb.rows[row], 41, 15)), totals.first) << tb.rows[row];
      EXPECT_EQ(ToCents(Cell(tb.rows[row], 57, 15)), totals.second) << tb.rows[row];
      ++row;
    }
    ASSERT_EQ(tb.rows.size(), row + 2);
    EXPECT_EQ(ToCents(Cell(tb.rows[row], 41, 15)) - ToCents(Cell(tb.rows[row], 57, 15)), x);
    EXPECT_EQ(ToCents(Cell(tb.rows[row + 1], 57, 15)) - ToCents(Cell(tb.rows[row + 1], 41, 15)), d);
    EXPECT_EQ(Cell(tb.total, 48, 12), Cell(tb.total, 65, 12));

    // Profit and loss: the net result of hledger's income statement.
    TwoSidedReply pl;
    ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
    const int64_t net = NetLine(Hledger("is -O csv " + span));  // positive: a profit
    EXPECT_EQ(std::llround(pl.netResult * 100), -net);

    // Balance sheet: the groups' totals against hledger's, the P&L A/C row
    // against the result it carries, the sheet's total against both.
    TwoSidedReply bs;
    ASSERT_EQ(RunBalanceSheet(pl.netResult, bs), 0) << output;
    const std::string sheet = Hledger(std::string("bs -O csv -e ") + year.end);
    int64_t assets = 0, liabilities = 0;
    for (int side = 0; side < 2; ++side) {
      const std::vector<int16_t>& index = side == 0 ? bs.left : bs.right;
      for (std::size_t r = 0; r < index.size(); ++r) {
        const int g = index[r];
        if (g < 1 || g >= company.block.GroupCount() || g == 26) continue;
        const uint8_t nature = company.block.groups[static_cast<std::size_t>(g)].nature;
        const TwoSidedRow cells = SplitTwoSided(bs.rows[r]);
        const int64_t value = side == 0 ? -ToCents(cells.leftAmount) : ToCents(cells.rightAmount);
        (nature == 0 ? assets : liabilities) += value;
        EXPECT_EQ(value, groupNet[g]) << bs.rows[r];
      }
    }
    EXPECT_EQ(assets, SectionTotal(sheet, "Assets"));
    EXPECT_EQ(-liabilities, SectionTotal(sheet, "Liabilities"));
    const int64_t carried = -net + x;
    EXPECT_EQ(std::llround(bs.amount * 100), carried < 0 ? -carried : carried);
    if (carried != 0) {
      EXPECT_EQ(bs.side, carried < 0 ? 1 : 0);
    }
    int64_t left = d >= 0 ? d : 0;
    for (const auto& [g, cents] : groupNet)
      if (g != 0 && company.block.groups[static_cast<std::size_t>(g)].nature <= 1 && cents <= 0) left += -cents;
    if (carried < 0) left += -carried;
    EXPECT_EQ(ToCents(Cell(bs.total, 26, 12)), left) << bs.total;
  }
};

TEST_P(HledgerCrossCheck, TrialBalanceProfitAndLossAndBalanceSheetAgree) {
  const GeneratedCompany company = GenerateCompany(GetParam(), 400);
  const std::string journal = company.Journal();
  folder.WriteFile("books.journal", std::vector<uint8_t>(journal.begin(), journal.end()));
  Load(company);
  UseFirstYear();
  CrossCheck(company, {"2003-04-01", "2004-04-01", true});
  UseSecondYear(company);
  CrossCheck(company, {"2004-04-01", "2005-04-01", false});
}

// The odd seed opens "P&L A/C" with a balance of its own.
INSTANTIATE_TEST_SUITE_P(Seeds, HledgerCrossCheck, ::testing::Values(2024u, 2025u));

}  // namespace
