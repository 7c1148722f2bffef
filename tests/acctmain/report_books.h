#pragma once
// The company the report screens are tried on: the built-in chart with a
// user group, accounts with openings that do not balance, vouchers across
// the first year's end and into the second, the real vobk behind a drive
// of its own and a stand-in rpto that keeps every print request it gets.
// The state is set up as acctmain holds it once the company is open.
#include <functional>
#include <string>
#include <vector>

#include "common/packed_date.h"
#include "common/print_request.h"
#include "tests/support/books_drive.h"
#include "tests/support/caller.h"
#include "tests/support/headless_run.h"
#include "tests/support/report_cells.h"
#include "tests/support/sunrise_chart.h"

namespace report_test {

// The shared chart, with one account more.
using enum fixture::SunriseAccount;
enum : int {
  kFloat = fixture::kSunriseAccountCount,  // directly in "Current Assets"
  kAccountCount,
};
constexpr int16_t kCurrentAssets = 6;
using fixture::kShopDebtors;  // a user group under "Sundry Debtors"

common::PackedDate BooksBegin();       // 1-4-2003
common::PackedDate FirstYearEnd();     // 31-3-2004
common::PackedDate SecondYearStart();  // 1-4-2004
common::PackedDate SecondYearEnd();    // 31-3-2005

class ReportBooks {
 public:
  // Chart tables, company record, files and child-run settings; the first
  // year open from the books' beginning with the openings brought forward.
  ReportBooks();

  // The working dates of the first year, on `today`.
  void OpenFirstYear(common::PackedDate today);
  // Inside a headless run: the second year as the company side opens it
  // (vobk 8, the compute-only profit and loss account and balance sheet,
  // vobk 10; income and expense accounts at zero), on `today`. Empty when
  // it went through, else what failed.
  std::string OpenSecondYear(common::PackedDate today);
  // Inside a headless run: the company folder as the current directory.
  void EnterCompany() const;

  // The print requests the stand-in rpto kept, in order.
  std::vector<common::PrintRequest> Printed() const;

  // Expected figures from the vouchers: an account's closing balance over
  // the period that the working dates give, on top of what it brings
  // forward into that period.
  double Closing(int account) const;
  // The period's result: the sum of income and expense balances (+ loss).
  double Result() const;
  static bool IsIncomeOrExpense(int account) { return fixture::IsIncomeOrExpense(account); }
  // The roll-up of a group: the closing balances of the accounts at or
  // under it, debit ones and the sizes of credit ones.
  double GroupDebit(int group) const;
  double GroupCredit(int group) const;

  fixture::BooksDrive drive;
  std::vector<double> openings;
  std::vector<fixture::VoucherSpec> vouchers;
};

// The texts drawn on each pixel row, character after character in the
// order drawn: a list row drawn again shows twice.
bool DrewOnSomeRow(const std::string& trace, const std::string& text);
// The whole texts drawn (titles, heading and total lines), in order.
std::vector<std::string> WholeTexts(const std::string& trace);
// Where a whole text starting with `text` is first drawn at or after
// `from`; -1 when never.
int FindText(const std::vector<std::string>& texts, const std::string& text, int from = 0);
// The number of vobk runs in a trace.
int VobkRuns(const std::string& trace);

// A headless run in the company of `books`, in the second year when asked
// (opened on 15-6-2004); expects the run to end well with every check
// held, failing at the caller's line.
widget_test::RunResult RunInCompany(ReportBooks& books, const std::string& script,
                                    const std::function<void(widget_test::Probe&)>& body, bool secondYear = false,
                                    const fixture::Where& where = fixture::Where::current());

// A cell of a report row, blanks trimmed; as an amount (a blank cell is 0).
using fixture::Amount;
using fixture::Amounts;  // the words of a total line that are numbers
using fixture::Cell;

}  // namespace report_test
