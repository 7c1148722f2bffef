#pragma once
// The tree reports run the way acctmain asks for them: a chart block built
// from the built-in chart (plus groups and accounts of a test), the real
// "vobk.dat" run on it, and the replies taken apart field by field.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/report_cells.h"
#include "vobk/chart_block.h"
#include "vobk_fixture.h"

// The built-in chart with "Cash" (in "Cash-In-Hand") and "P&L A/C" (in
// "Primary"), nothing brought forward.
struct ReportChart {
  common::ChartBlock block;
  std::vector<std::string> accountNames;

  ReportChart();
  int AddGroup(const std::string& name, int parent, uint8_t nature);
  int AddAccount(const std::string& name, int group, double broughtForward = 0);
  int GroupIndex(const std::string& name) const;
};

// Built-in group indices the tests use.
enum : int {
  kPrimary = 0,
  kCapitalAccount = 1,
  kCurrentLiabilities = 3,
  kCurrentAssets = 6,
  kSales = 9,
  kIndirectIncomeGroup = 11,
  kPurchases = 12,
  kIndirectExpenses = 14,
  kSundryCreditors = 21,
  kBankAccounts = 22,
  kCashInHand = 23,
  kSundryDebtors = 27,
};

struct TrialBalanceReply {
  std::vector<uint8_t> types;
  std::vector<int16_t> groups;
  std::vector<std::string> rows;
  std::string listTitle, total, title, heading;
};

struct TwoSidedReply {
  double amount = 0;  // balance sheet only
  uint8_t side = 0;   // balance sheet only
  int16_t nR = 0, nL = 0;
  std::vector<int16_t> right, left;
  std::vector<std::string> rows;
  std::string listTitle;
  std::vector<uint8_t> leftTypes, rightTypes;
  double netResult = 0;  // profit and loss only
  int16_t pick = 0;      // balance sheet only
  std::string total, title, heading;
};

struct GroupSummaryReply {
  std::vector<int16_t> groups, accounts;
  std::vector<std::string> rows;
  std::string listTitle;  // empty when there are no rows
  std::string total, title, heading;
};

TrialBalanceReply ParseTrialBalance(const std::vector<uint8_t>& reply);
TwoSidedReply ParseProfitAndLoss(const std::vector<uint8_t>& reply);
TwoSidedReply ParseBalanceSheet(const std::vector<uint8_t>& reply);
GroupSummaryReply ParseGroupSummary(const std::vector<uint8_t>& reply);

// Column cells of the report lines, blanks trimmed; the left and the
// right column of a four-column line.
using fixture::Cell;
using fixture::SplitTwoSided;
using fixture::Trim;
using fixture::TwoSidedRow;

class ReportTest : public VobkTest {
 protected:
  ReportChart chart;

  // Writes "acf.dat" with these openings for the chart's accounts (0 beyond them).
  void WriteOpenings(const std::vector<double>& openings);
  int RunTrialBalance(TrialBalanceReply& out);
  int RunProfitAndLoss(TwoSidedReply& out);
  int RunBalanceSheet(double result, TwoSidedReply& out, uint8_t sideFlag = 0, bool percent = false,
                      uint32_t scale = 1);
  int RunGroupSummary(int group, GroupSummaryReply& out, bool percent = false, uint32_t scale = 1);
  int RunReport(int16_t command, const common::ByteWriter& tail);
};

struct GeneratedCompany;

// A generated company's books in the folder, and its two years as working
// periods the way acctmain opens them.
class CompanyReportTest : public ReportTest {
 protected:
  // Writes the entries and "acf.dat"; the chart's brought-forward balances
  // are the openings.
  void Load(const GeneratedCompany& company);
  // 1-4-2003 to 31-3-2004, from the books' beginning.
  void UseFirstYear();
  // 1-4-2004 to 31-3-2005: the balances at its start from command 10, with
  // the result carried from the first year as the balance sheet gives it
  // (signed) and the income and expense accounts at zero.
  void UseSecondYear(const GeneratedCompany& company);
  // The carried result: command 18 and command 19 over the first year.
  double CarriedResult();

  std::vector<double> openings;
};
