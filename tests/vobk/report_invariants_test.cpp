// Over seeded companies, for a period from the books' beginning and a later
// one: the trial balance's columns agree, the balance sheet's sides agree,
// and the balance sheet's side follows the result it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "generated_company.h"
#include "report_fixture.h"

using namespace common;

namespace {

double Amount(const std::string& text) { return std::atof(text.c_str()); }

class ReportInvariants : public CompanyReportTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void Check(bool firstYear) {
    TrialBalanceReply tb;
    ASSERT_EQ(RunTrialBalance(tb), 0) << output;
    EXPECT_EQ(Cell(tb.total, 48, 12), Cell(tb.total, 65, 12)) << tb.total;
    double debit = 0, credit = 0;
    for (const std::string& row : tb.rows) {
      debit += Amount(Cell(row, 41, 15));
      credit += Amount(Cell(row, 57, 15));
    }
    EXPECT_LT(std::fabs(debit - credit), 0.011 * static_cast<double>(tb.rows.size()));
    const double profitAndLossAccount =
        Amount(Cell(tb.rows[tb.rows.size() - 2], 41, 15)) - Amount(Cell(tb.rows[tb.rows.size() - 2], 57, 15));

    TwoSidedReply pl;
    ASSERT_EQ(RunProfitAndLoss(pl), 0) << output;
    EXPECT_EQ(Cell(pl.total, 25, 12), Cell(pl.total, 62, 12));

    TwoSidedReply bs;
    ASSERT_EQ(RunBalanceSheet(pl.netResult, bs), 0) << output;
    double left = 0, right = 0;
    for (const std::string& row : bs.rows) {
      const TwoSidedRow cells = SplitTwoSided(row);
      left += Amount(cells.leftAmount);
      right += Amount(cells.rightAmount);
    }
    const double total = Amount(Cell(bs.total, 26, 12));
    EXPECT_NEAR(left, total, 0.005 * static_cast<double>(bs.rows.size())) << bs.total;
    EXPECT_NEAR(right, total, 0.005 * static_cast<double>(bs.rows.size())) << bs.total;
    // The sheet's P&L A/C row is this period's result plus what the account holds.
    const double carried = pl.netResult + profitAndLossAccount;
    if (std::fabs(carried) >= 0.01) {
      EXPECT_EQ(bs.side, carried < 0 ? 1 : 0) << carried;
    }
    EXPECT_NEAR(bs.amount, std::fabs(carried), 0.01);
    if (firstYear && std::fabs(pl.netResult) >= 0.01) {
      EXPECT_EQ(bs.side, pl.netResult < 0 ? 1 : 0);
    }
  }
};

TEST_P(ReportInvariants, BothYears) {
  const GeneratedCompany company = GenerateCompany(GetParam(), 300);
  Load(company);
  UseFirstYear();
  Check(true);
  UseSecondYear(company);
  Check(false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReportInvariants, ::testing::Values(1u, 2u, 3u, 17u, 99u));

}  // namespace
