/*
 * Builds chart data for the tree reports, sends it with a command's own fields, and takes the
 * binary reply apart. A report call goes through RunReport, which puts the chart block before the
 * tail, and then to the parser for that command if the status is 0. The parsers read in sequence,
 * so one field read out of order shifts all that follow. The company fixture chains such runs: the
 * first year's result must be known before the second year's balances can be asked for.
 */
#include "report_fixture.h"

#include "common/account_record.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "generated_company.h"
#include "tests/support/reply_reader.h"

using namespace common;
using namespace vobk;

// The order fixes the indices: "Cash" is account 0 and "P&L A/C" is account 1. Tests use these
// numbers directly in vouchers and in broughtForward.
ReportChart::ReportChart() {
  for (const ReservedGroup& g : reservedGroups) block.groups.push_back({g.name, g.parent, g.nature});
  AddAccount("Cash", kCashInHand);
  AddAccount("P&L A/C", kPrimary);
}

// The parent is stored in one byte, so it must be an index from 0 to 255.
int ReportChart::AddGroup(const std::string& name, int parent, uint8_t nature) {
  block.groups.push_back({name, static_cast<uint8_t>(parent), nature});
  return block.GroupCount() - 1;
}

// Names, groups and balances are parallel lists sharing one index. An account added to one but not
// the others would shift the later ones.
int ReportChart::AddAccount(const std::string& name, int group, double broughtForward) {
  accountNames.push_back(name);
  block.accountGroup.push_back(static_cast<int16_t>(group));
  block.broughtForward.push_back(broughtForward);
  return block.AccountCount() - 1;
}

int ReportChart::GroupIndex(const std::string& name) const {
  for (int i = 0; i < block.GroupCount(); ++i)
    if (block.groups[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

namespace {

std::vector<std::string> Lines(fixture::ReplyReader& in, int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(in.Text(80));
  return lines;
}

std::vector<int16_t> Shorts(fixture::ReplyReader& in, int n) {
  std::vector<int16_t> values;
  for (int i = 0; i < n; ++i) values.push_back(in.I16());
  return values;
}

// Right comes before left, both for the counts and for the lists.
void ParseTwoSidedBody(fixture::ReplyReader& in, TwoSidedReply& out) {
  out.nR = in.I16();
  out.nL = in.I16();
  out.right = Shorts(in, out.nR);
  out.left = Shorts(in, out.nL);
}

// Rows are shared by both sides, so m is the longer side's count. The types alternate left, right
// for each row and are not two separate blocks.
void ParseRowsAndTypes(fixture::ReplyReader& in, TwoSidedReply& out, int m) {
  out.rows = Lines(in, m);
  out.listTitle = in.Text(80);
  for (int i = 0; i < m; ++i) {
    out.leftTypes.push_back(in.U8());
    out.rightTypes.push_back(in.U8());
  }
}

void ParseTrailer(fixture::ReplyReader& in, std::string& total, std::string& title, std::string& heading) {
  total = in.Text(80);
  title = in.Text(80);
  heading = in.Text(80);
}

}  // namespace

TrialBalanceReply ParseTrialBalance(const std::vector<uint8_t>& reply) {
  fixture::ReplyReader in(reply);
  TrialBalanceReply out;
  const int16_t n = in.I16();
  for (int i = 0; i < n; ++i) out.types.push_back(in.U8());
  out.groups = Shorts(in, n);
  out.rows = Lines(in, n);
  out.listTitle = in.Text(80);
  ParseTrailer(in, out.total, out.title, out.heading);
  EXPECT_TRUE(in.Ok());
  return out;
}

TwoSidedReply ParseProfitAndLoss(const std::vector<uint8_t>& reply) {
  fixture::ReplyReader in(reply);
  TwoSidedReply out;
  ParseTwoSidedBody(in, out);
  ParseRowsAndTypes(in, out, std::max(out.nL, out.nR));
  out.netResult = in.F64();
  ParseTrailer(in, out.total, out.title, out.heading);
  EXPECT_TRUE(in.Ok());
  return out;
}

// The amount and side come ahead of the common body, and pick sits between the row types and the
// closing texts. Profit and loss has netResult in that second place instead.
TwoSidedReply ParseBalanceSheet(const std::vector<uint8_t>& reply) {
  fixture::ReplyReader in(reply);
  TwoSidedReply out;
  out.amount = in.F64();
  out.side = in.U8();
  ParseTwoSidedBody(in, out);
  ParseRowsAndTypes(in, out, std::max(out.nL, out.nR));
  out.pick = in.I16();
  ParseTrailer(in, out.total, out.title, out.heading);
  EXPECT_TRUE(in.Ok());
  return out;
}

GroupSummaryReply ParseGroupSummary(const std::vector<uint8_t>& reply) {
  fixture::ReplyReader in(reply);
  GroupSummaryReply out;
  // The two declarators are evaluated from left to right, so the group count is read first.
  const int16_t nG = in.I16(), nA = in.I16();
  out.groups = Shorts(in, nG);
  out.accounts = Shorts(in, nA);
  out.rows = Lines(in, nG + nA);
  // With no rows the title is not sent. Reading it anyway would take the total line as the title
  // and shift the rest.
  if (nG + nA > 0) out.listTitle = in.Text(80);
  ParseTrailer(in, out.total, out.title, out.heading);
  EXPECT_TRUE(in.Ok());
  return out;
}

// The loop follows the chart, not the openings, so a short list still writes a record for each
// account, with 0 for the rest. Names longer than the field are cut by snprintf.
void ReportTest::WriteOpenings(const std::vector<double>& openings) {
  std::vector<AccountRecord> records;
  for (int i = 0; i < chart.block.AccountCount(); ++i) {
    AccountRecord r;
    r.group = chart.block.accountGroup[static_cast<std::size_t>(i)];
    std::snprintf(r.name, sizeof r.name, "%s", chart.accountNames[static_cast<std::size_t>(i)].c_str());
    const double o = static_cast<std::size_t>(i) < openings.size() ? openings[static_cast<std::size_t>(i)] : 0.0;
    std::snprintf(r.opening, sizeof r.opening, "%s", FormatOpeningText(o).c_str());
    records.push_back(r);
  }
  WriteFile("acf.dat", EncodeAccountsFile(records));
}

// The names travel through glb and not through the request, so they are copied here before each
// run to take in accounts added since.
int ReportTest::RunReport(int16_t command, const ByteWriter& tail) {
  glb.accountNames = chart.accountNames;
  ByteWriter request;
  EncodeChartBlock(request, chart.block);
  request.Bytes(tail.Data().data(), tail.Size());
  return Run(command, request);
}

// The group index is set again because a group summary leaves its own group in the shared chart
// block. On a nonzero status, out keeps its former contents.
int ReportTest::RunTrialBalance(TrialBalanceReply& out) {
  chart.block.groupIndex = 1;
  const int status = RunReport(20, ByteWriter{});
  if (status == 0) out = ParseTrialBalance(reply);
  return status;
}

int ReportTest::RunProfitAndLoss(TwoSidedReply& out) {
  chart.block.groupIndex = 1;
  const int status = RunReport(18, ByteWriter{});
  if (status == 0) out = ParseProfitAndLoss(reply);
  return status;
}

// The tail's order and widths are part of the command: flag, result, percent byte, then a 32-bit
// scale.
int ReportTest::RunBalanceSheet(double result, TwoSidedReply& out, uint8_t sideFlag, bool percent, uint32_t scale) {
  chart.block.groupIndex = 1;
  ByteWriter tail;
  tail.U8(sideFlag);
  tail.F64(result);
  tail.U8(percent ? 1 : 0);
  tail.U32(scale);
  const int status = RunReport(19, tail);
  if (status == 0) out = ParseBalanceSheet(reply);
  return status;
}

int ReportTest::RunGroupSummary(int group, GroupSummaryReply& out, bool percent, uint32_t scale) {
  chart.block.groupIndex = static_cast<int16_t>(group);
  ByteWriter tail;
  tail.U8(percent ? 1 : 0);
  tail.U32(scale);
  const int status = RunReport(17, tail);
  if (status == 0) out = ParseGroupSummary(reply);
  return status;
}

// The openings are kept apart from the chart because UseSecondYear overwrites the chart's
// balances, and UseFirstYear needs the originals back.
void CompanyReportTest::Load(const GeneratedCompany& company) {
  chart.block = company.block;
  chart.accountNames = company.accountNames;
  openings = company.block.broughtForward;
  WriteFile("ensif.dat", company.EntriesBytes());
  WriteOpenings(openings);
}

void CompanyReportTest::UseFirstYear() {
  glb.periodStart = Date(1, 4, 2003);
  glb.periodEnd = Date(31, 3, 2004);
  glb.currentDate = glb.periodEnd;
  chart.block.broughtForward = openings;
}

// Profit and loss runs first because its net result is an input of the balance sheet. Side 1 turns
// the amount negative: 300 on side 1 is carried as -300, a profit.
double CompanyReportTest::CarriedResult() {
  UseFirstYear();
  TwoSidedReply pl, bs;
  EXPECT_EQ(RunProfitAndLoss(pl), 0) << output;
  EXPECT_EQ(RunBalanceSheet(pl.netResult, bs), 0) << output;
  return bs.side == 1 ? -bs.amount : bs.amount;
}

void CompanyReportTest::UseSecondYear(const GeneratedCompany& company) {
  // This must come before the dates are set, since it switches to the first year itself.
  const double carried = CarriedResult();
  glb.periodStart = Date(1, 4, 2004);
  glb.periodEnd = Date(31, 3, 2005);
  glb.currentDate = glb.periodEnd;
  // Run is called directly here, so the names that RunReport would copy have to be set by hand.
  glb.accountNames = chart.accountNames;
  ByteWriter request;
  request.F64(carried);
  for (double o : openings) request.F64(o);
  ASSERT_EQ(Run(10, request), 0) << output;
  fixture::ReplyReader in(reply);
  in.U32();
  for (int a = 0; a < chart.block.AccountCount(); ++a) {
    const double b = in.F64();
    // Income and expense accounts start the year at zero because their effect is already in the
    // carried result; keeping their balances would count it twice.
    chart.block.broughtForward[static_cast<std::size_t>(a)] = company.IsIncomeOrExpense(a) ? 0.0 : b;
  }
  ASSERT_TRUE(in.Ok());
}
