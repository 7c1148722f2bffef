#include "tests/acctmain/report_books.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <cstring>
#include <sstream>

#include "acctmain/books/books.h"
#include "acctmain/company/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_hooks.h"

using namespace common;

namespace report_test {

using fixture::Date;

PackedDate BooksBegin() { return Date(1, 4, 2003); }
PackedDate FirstYearEnd() { return Date(31, 3, 2004); }
PackedDate SecondYearStart() { return Date(1, 4, 2004); }
PackedDate SecondYearEnd() { return Date(31, 3, 2005); }

namespace {

GlbFile GlbOfOpenCompany(int16_t commandCode) { return GlbFileOfRun(commandCode, acctmain::activeCompany); }

fixture::VoucherSpec Voucher(PackedDate date, uint32_t number, std::vector<fixture::VoucherLineSpec> lines) {
  fixture::VoucherSpec voucher;
  voucher.date = date;
  voucher.number = number;
  voucher.lines = std::move(lines);
  return voucher;
}

bool RunVobk(int16_t command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
  if (!ResetExchangeFile() || !WriteExchangeBytes(request)) return false;
  if (!RunChildProgram(fileNameTable[kVobkFile], command)) return false;
  exchangeStream.Close();
  return dos::ReadWholeFile(fileNameTable[kExchangeFile], reply);
}

}  // namespace

ReportBooks::ReportBooks() {
  ResetGroupTable();
  ResetAccountTable();
  acctmain::ResetWorkingState();
  AddGroup("Shop Debtors", 27, groupTable.nature[27]);
  std::vector<double> scratch(accountCapacity, 0.0);
  AddAccount("Owner Capital", 1, "-5000", scratch);
  AddAccount("City Bank", 22, "2500", scratch);
  AddAccount("Sales", 9, "0", scratch);
  AddAccount("Purchases", 12, "0", scratch);
  AddAccount("Rent", 14, "0", scratch);
  AddAccount("Ravi Stores", kShopDebtors, "300", scratch);
  AddAccount("Petty Float", kCurrentAssets, "0", scratch);
  openings = {1000, 0, -5000, 2500, 0, 0, 0, 300, 0};
  using L = fixture::VoucherLineSpec;
  vouchers = {
      Voucher(Date(10, 5, 2003), 1, {L{false, kPurchases, 800}, L{true, kCash, 800}}),
      Voucher(Date(20, 7, 2003), 2, {L{false, kDebtor, 1500}, L{true, kSales, 1500}}),
      Voucher(Date(1, 9, 2003), 3, {L{false, kRent, 200}, L{true, kBank, 200}}),
      Voucher(Date(1, 9, 2003), 4, {L{false, kCash, 400}, L{false, kBank, 600}, L{true, kDebtor, 1000}}),
      Voucher(Date(15, 3, 2004), 5, {L{false, kCash, 250.75}, L{true, kSales, 250.75}}),
      Voucher(Date(2, 5, 2004), 6, {L{false, kCash, 120.10}, L{true, kSales, 120.10}}),
      Voucher(Date(15, 6, 2004), 7, {L{false, kRent, 75.5}, L{true, kCash, 75.5}}),
      Voucher(Date(15, 6, 2004), 8, {L{false, kFloat, 33.33}, L{true, kCash, 33.33}}),
  };
  drive.WriteChart(openings);
  drive.WriteEntries(vouchers);
  // The stand-in printer program keeps each request as printed.N.
  drive.WriteProgram("rpto.dat", "n=$(ls | grep -c '^printed\\.')\ncp prsc printed.$n\n");

  std::strncpy(acctmain::activeCompany.name, "Sunrise Traders", sizeof acctmain::activeCompany.name - 1);
  std::strncpy(acctmain::activeCompany.booksBegin, "01-04-2003", sizeof acctmain::activeCompany.booksBegin - 1);
  std::strncpy(acctmain::activeCompany.passwords[0], "secret", sizeof acctmain::activeCompany.passwords[0] - 1);
  booksStartDate = BooksBegin();
  std::strncpy(homeDataPath, fixture::BooksDrive::kHome, sizeof homeDataPath - 1);
  fixture::UseGlbFileSource(&GlbOfOpenCompany);
  OpenFirstYear(FirstYearEnd());
}

void ReportBooks::OpenFirstYear(PackedDate today) {
  periodStart = BooksBegin();
  periodEnd = FirstYearEnd();
  currentDate = today;
  for (int a = 0; a < kAccountCount; ++a) accountTable.broughtForward[static_cast<std::size_t>(a)] = openings[static_cast<std::size_t>(a)];
  acctmain::balanceSheetSideFlag = 0;
}

std::string ReportBooks::OpenSecondYear(PackedDate today) {
  // The balances at the start of the new year: the last year's result
  // from its own reports, carried signed.
  OpenFirstYear(BooksBegin());
  periodEnd = SecondYearStart();
  std::vector<uint8_t> reply;
  if (!RunVobk(8, {}, reply)) return "command 8";
  ByteReader last(reply);
  periodEnd = ReadPackedDate(last);
  currentDate = periodEnd;
  int16_t group = 0, row = 0;
  double net = 0, amount = 0;
  uint8_t side = 0;
  acctmain::FetchProfitAndLoss(group, net, 0, 0, 0);
  if (acctmain::FetchBalanceSheet(group, row, net, 0, amount, 1, side) != 0) return "balance sheet";
  acctmain::balanceSheetSideFlag = side;
  const double carried = side == 1 ? -amount : amount;
  periodStart = SecondYearStart();
  periodEnd = SecondYearEnd();
  ByteWriter request;
  request.F64(carried);
  for (double o : openings) request.F64(o);
  if (!RunVobk(10, request.Data(), reply)) return "command 10";
  ByteReader in(reply);
  in.U32();
  for (int a = 0; a < kAccountCount; ++a) {
    const double balance = in.F64();
    accountTable.broughtForward[static_cast<std::size_t>(a)] = IsIncomeOrExpense(a) ? 0.0 : balance;
  }
  if (!in.Ok()) return "command 10 reply";
  currentDate = today;
  return {};
}

void ReportBooks::EnterCompany() const {
  if (chdir(drive.CompanyPath().c_str()) == 0) dos::ResetCurrentDirectory();
}

std::vector<PrintRequest> ReportBooks::Printed() const {
  std::vector<PrintRequest> printed;
  for (int n = 0;; ++n) {
    const std::string name = std::string(fixture::BooksDrive::kCompany) + "/printed." + std::to_string(n);
    if (!drive.Drive().Exists(name)) break;
    PrintRequest request;
    bool complete = false;
    if (!DecodePrintRequest(drive.Drive().ReadFile(name), request, complete) || !complete) break;
    printed.push_back(request);
  }
  return printed;
}

double ReportBooks::Closing(int account) const {
  return fixture::BalanceOf(vouchers, account, periodStart, currentDate,
                            accountTable.broughtForward[static_cast<std::size_t>(account)]);
}

double ReportBooks::Result() const {
  double result = 0;
  for (int a = 0; a < kAccountCount; ++a)
    if (IsIncomeOrExpense(a)) result += Closing(a);
  return result;
}

bool ReportBooks::IsIncomeOrExpense(int account) const {
  int group = accountTable.group[static_cast<std::size_t>(account)];
  for (int depth = 0; depth < kGroupCapacity && groupTable.parent[static_cast<std::size_t>(group)] != 0; ++depth)
    group = groupTable.parent[static_cast<std::size_t>(group)];
  const uint8_t nature = groupTable.nature[static_cast<std::size_t>(group)];
  return group != 0 && nature >= kIndirectExpense && nature <= kDirectIncome;
}

bool DrewOnSomeRow(const std::string& trace, const std::string& text) {
  std::map<int, std::string> rows;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(trace)) rows[t.y] += t.text;
  for (const auto& [y, row] : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> WholeTexts(const std::string& trace) {
  std::vector<std::string> texts;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(trace))
    if (t.text.size() > 1) texts.push_back(t.text);
  return texts;
}

int FindText(const std::vector<std::string>& texts, const std::string& text, int from) {
  for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < texts.size(); ++i)
    if (texts[i].rfind(text, 0) == 0) return static_cast<int>(i);
  return -1;
}

int VobkRuns(const std::string& trace) { return static_cast<int>(widget_test::TraceLines(trace, "run vobk.dat").size()); }

namespace {
bool IsUnder(int group, int top) {
  for (int depth = 0; depth < kGroupCapacity; ++depth) {
    if (group == top) return true;
    if (group == 0) return false;
    group = groupTable.parent[static_cast<std::size_t>(group)];
  }
  return false;
}
}  // namespace

double ReportBooks::GroupDebit(int group) const {
  double total = 0;
  for (int a = 0; a < kAccountCount; ++a)
    if (IsUnder(accountTable.group[static_cast<std::size_t>(a)], group) && Closing(a) >= 0) total += Closing(a);
  return total;
}

double ReportBooks::GroupCredit(int group) const {
  double total = 0;
  for (int a = 0; a < kAccountCount; ++a)
    if (IsUnder(accountTable.group[static_cast<std::size_t>(a)], group) && Closing(a) < 0) total -= Closing(a);
  return total;
}

widget_test::RunResult RunInCompany(ReportBooks& books, const std::string& script,
                                    const std::function<void(widget_test::Probe&)>& body, bool secondYear) {
  widget_test::RunResult run = widget_test::RunHeadless(script, [&](widget_test::Probe& probe) {
    books.EnterCompany();
    if (secondYear) {
      const std::string failed = books.OpenSecondYear(Date(15, 6, 2004));
      probe.Check(failed.empty(), "second year not opened: " + failed);
    }
    body(probe);
  });
  EXPECT_EQ(run.status, 0) << run.trace.substr(run.trace.size() > 3000 ? run.trace.size() - 3000 : 0);
  EXPECT_EQ(run.failures, "");
  return run;
}

std::string Cell(const std::string& row, std::size_t from, std::size_t width) {
  if (from >= row.size()) return {};
  std::string cell = row.substr(from, width);
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

double Amount(const std::string& cell) { return cell.empty() ? 0.0 : std::strtod(cell.c_str(), nullptr); }

std::vector<double> Amounts(const std::string& line) {
  std::vector<double> amounts;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') amounts.push_back(value);
  }
  return amounts;
}

}  // namespace report_test
