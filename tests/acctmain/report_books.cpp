/*
 * Builds one small company on a temporary drive, runs the report code on it in headless runs and
 * works out from the vouchers what the reports should say. The constructor fills the global chart,
 * company record and working dates and writes the data files; OpenFirstYear or OpenSecondYear then
 * chooses the period. Closing, Result and the group sums read those same globals, so they answer
 * for whichever period was set last. The free functions search a run's trace for the texts it
 * drew.
 */
#include "tests/acctmain/report_books.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "acctmain/books/books.h"
#include "acctmain/state/working_state.h"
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

// Request and reply pass through the same exchange file: the request is written, the child puts
// its reply in its place, and the file is read back by name once our stream is closed. The first
// step that fails ends it with false.
bool RunVobk(int16_t command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
  if (!ResetExchangeFile() || !WriteExchangeBytes(request)) return false;
  if (!RunChildProgram(fileNameTable[kVobkFile], command)) return false;
  exchangeStream.Close();
  return dos::ReadWholeFile(fileNameTable[kExchangeFile], reply);
}

}  // namespace

ReportBooks::ReportBooks() {
  acctmain::ResetWorkingState();
  // Takes the openings that the chart helpers hand out and is not read again; the list below
  // supplies the openings instead.
  std::vector<double> scratch(accountCapacity, 0.0);
  fixture::PutSunriseChart(scratch);
  AddAccount("Petty Float", kCurrentAssets, "0", scratch);
  // One opening per account, in account order, debit positive and credit negative. They add up to
  // -1200, which the trial balance shows as a 1200 debit under "Opn Bal Diff".
  openings = {1000, 0, -5000, 2500, 0, 0, 0, 300, 0};
  using fixture::Credit;
  using fixture::Debit;
  vouchers = fixture::SunriseVouchers();
  // One more sale before the year end and three vouchers after it. Up to 15-6-2004 the second year
  // earns 120.10 - 75.50 = 44.60; the 33.33 only moves between two asset accounts.
  vouchers.insert(vouchers.end(), {
                                      {Date(15, 3, 2004), 5, {Debit(kCash, 250.75), Credit(kSales, 250.75)}},
                                      {Date(2, 5, 2004), 6, {Debit(kCash, 120.10), Credit(kSales, 120.10)}},
                                      {Date(15, 6, 2004), 7, {Debit(kRent, 75.5), Credit(kCash, 75.5)}},
                                      {Date(15, 6, 2004), 8, {Debit(kFloat, 33.33), Credit(kCash, 33.33)}},
                                  });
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
  for (int a = 0; a < kAccountCount; ++a)
    accountTable.broughtForward[static_cast<std::size_t>(a)] = openings[static_cast<std::size_t>(a)];
  acctmain::balanceSheetSideFlag = 0;
}

std::string ReportBooks::OpenSecondYear(PackedDate today) {
  // The balances at the start of the new year: the last year's result
  // from its own reports, carried signed.
  OpenFirstYear(BooksBegin());
  // Holds for command 8 only; the date in its reply becomes both the period end and the current
  // date for the two reports below.
  periodEnd = SecondYearStart();
  std::vector<uint8_t> reply;
  if (!RunVobk(8, {}, reply)) return "command 8";
  ByteReader last(reply);
  periodEnd = ReadPackedDate(last);
  currentDate = periodEnd;
  int16_t group = 0, row = 0;
  double net = 0, amount = 0;
  uint8_t side = 0;
  // Runs first because the balance sheet takes its net figure as input. The 0 after net, like the
  // 1 after amount below, asks for figures without showing a list.
  acctmain::FetchProfitAndLoss(group, net, 0, 0, 0);
  if (acctmain::FetchBalanceSheet(group, row, net, 0, amount, 1, side) != 0) return "balance sheet";
  acctmain::balanceSheetSideFlag = side;
  // Credits are negative here, so 750.75 with side 1 is carried as -750.75.
  const double carried = side == 1 ? -amount : amount;
  periodStart = SecondYearStart();
  periodEnd = SecondYearEnd();
  // Command 10 expects the carried result first, then one opening per account in account order.
  ByteWriter request;
  request.F64(carried);
  for (double o : openings) request.F64(o);
  if (!RunVobk(10, request.Data(), reply)) return "command 10";
  ByteReader in(reply);
  in.U32();
  for (int a = 0; a < kAccountCount; ++a) {
    const double balance = in.F64();
    // Income and expense start the year at zero because their first-year total is already in the
    // carried result.
    accountTable.broughtForward[static_cast<std::size_t>(a)] = IsIncomeOrExpense(a) ? 0.0 : balance;
  }
  // Checked once after the loop, when the balances are already overwritten, so after this failure
  // the table must not be used.
  if (!in.Ok()) return "command 10 reply";
  currentDate = today;
  return {};
}

void ReportBooks::EnterCompany() const {
  if (chdir(drive.CompanyPath().c_str()) == 0) dos::ResetCurrentDirectory();
}

// Numbering starts at 0 and reading stops at the first number that is missing, does not decode or
// lacks lines. Later requests are then left out, so a test that expects a count also notices a bad
// request.
std::vector<PrintRequest> ReportBooks::Printed() const {
  std::vector<PrintRequest> printed;
  for (int n = 0;; ++n) {
    const std::string name = std::string(fixture::BooksDrive::kCompany) + "/printed." + std::to_string(n);
    if (!drive.Drive().Exists(name)) break;
    common::Result<PrintRequest> request = DecodePrintRequest(drive.Drive().ReadFile(name));
    if (!request || !HoldsAllItsLines(*request)) break;
    printed.push_back(std::move(request).Value());
  }
  return printed;
}

// Counts up to currentDate, not periodEnd: on 15-6-2004 the second year's Rent is 0 + 75.50.
double ReportBooks::Closing(int account) const {
  return fixture::BalanceOf(vouchers, account, periodStart, currentDate,
                            accountTable.broughtForward[static_cast<std::size_t>(account)]);
}

// Credits being negative, a profit comes out below zero: sales of -120.10 and rent of 75.50 give
// -44.60.
double ReportBooks::Result() const {
  double result = 0;
  for (int a = 0; a < kAccountCount; ++a)
    if (IsIncomeOrExpense(a)) result += Closing(a);
  return result;
}

// Pieces are joined by y alone, with no gap between them, so a match can run across neighbouring
// columns.
bool DrewOnSomeRow(const std::string& trace, const std::string& text) {
  std::map<int, std::string> rows;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(trace)) rows[t.y] += t.text;
  for (const auto& [y, row] : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// List rows are drawn one character at a time, so dropping single characters leaves them out.
std::vector<std::string> WholeTexts(const std::string& trace) {
  std::vector<std::string> texts;
  for (const widget_test::DrawnText& t : widget_test::DrawnTexts(trace))
    if (t.text.size() > 1) texts.push_back(t.text);
  return texts;
}

// Matches only at the start of a text. A negative `from`, such as the -1 of an earlier search,
// starts again at 0.
int FindText(const std::vector<std::string>& texts, const std::string& text, int from) {
  for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < texts.size(); ++i)
    if (texts[i].rfind(text, 0) == 0) return static_cast<int>(i);
  return -1;
}

int VobkRuns(const std::string& trace) {
  return static_cast<int>(widget_test::TraceLines(trace, "run vobk.dat").size());
}

namespace {
// Climbs the parent links until it meets `top` or group 0, where the chain ends. The depth limit
// ends the climb even if the links form a loop.
bool IsUnder(int group, int top) {
  for (int depth = 0; depth < kGroupCapacity; ++depth) {
    if (group == top) return true;
    if (group == 0) return false;
    group = groupTable.parent[static_cast<std::size_t>(group)];
  }
  return false;
}
}  // namespace

// Accounts are not netted against each other: closings of 300 and -100 in one group give a debit
// of 300 here and a credit of 100 in GroupCredit.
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
                                    const std::function<void(widget_test::Probe&)>& body, bool secondYear,
                                    const fixture::Where& where) {
  // Changes the body makes to the globals stay inside the run; the test process has to set its own
  // copy before asking for expected figures.
  widget_test::RunResult run = widget_test::RunHeadless(script, [&](widget_test::Probe& probe) {
    books.EnterCompany();
    if (secondYear) {
      const std::string failed = books.OpenSecondYear(Date(15, 6, 2004));
      probe.Check(failed.empty(), "second year not opened: " + failed);
    }
    body(probe);
  });
  fixture::CallerTrace trace(where);
  // Shows at most the last 3000 characters of the trace: one of 5000 is printed from position
  // 2000.
  EXPECT_EQ(run.status, 0) << run.trace.substr(run.trace.size() > 3000 ? run.trace.size() - 3000 : 0);
  EXPECT_EQ(run.failures, "");
  return run;
}

}  // namespace report_test
