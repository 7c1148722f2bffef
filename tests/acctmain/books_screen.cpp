/*
 * Runs a test body headless inside a freshly set up company, and lets tests decide when the idle
 * log-out strikes. The hooks are registered once, during static initialization; the log-out hook
 * looks at logOutAfter_s on each call, so a later LogOutAfterIdle_s still takes effect.
 * RunBooksScreen prepares the working state and the chart before the body, and Shown searches the
 * trace of such a run.
 */
#include "tests/acctmain/books_screen.h"

#include <cstring>

#include "acctmain/company/key_panel_actions.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/state/working_state.h"
#include "common/idle_time.h"
#include "widgets/program_hooks.h"

using namespace common;
using namespace widgets;

namespace books_test {

namespace {

int logOutAfter_s = 0;

// acctmain's idle log-out, or the tests' stand-in while one is set.
uint8_t LogOutIfIdleOrStandIn() {
  const int after = logOutAfter_s;
  if (after <= 0) return acctmain::LogOutIfIdle();
  if (idleSeconds < after) return 0;
  // What the company side's log-out leaves behind: no company open.
  acctmain::companyOpen = 0;
  return 1;
}

// acctmain's calls, registered before any test runs (the test program's own
// object, so no link order decides it).
const bool registered = [] {
  // Starts from acctmain's own hooks, so that logOutIfIdle is the one entry that differs.
  ProgramHooks hooks = acctmain::ProgramHooksOfAcctmain();
  hooks.logOutIfIdle = &LogOutIfIdleOrStandIn;
  SetProgramHooks(hooks);
  acctmain::SetCompanyCalls(acctmain::CompanyCallsOfAcctmain());
  return true;
}();

}  // namespace

void LogOutAfterIdle_s(int seconds) { logOutAfter_s = seconds; }

std::vector<fixture::AccountSpec> SampleAccounts() {
  return fixture::WithBuiltInAccounts({{"Capital", 1, "-5000"}, {"Rent", 14, "0"}, {"Sales", 9, "0"}});
}

RunResult RunBooksScreen(const fixture::CompanyFolder& folder, const std::string& script,
                         const std::function<void(Probe&)>& body, const std::source_location& where) {
  return widget_test::RunHeadless(script, [&](Probe& probe) {
    acctmain::ResetWorkingState();
    CompanyRecord company = CompanyRecord::Create();
    SetSlotText(company.name, "Test Traders");
    SetSlotText(company.booksBegin, "01-04-2003");
    acctmain::activeCompany = company;
    const fixture::ScreenChart chart = fixture::EnterScreenCompany(folder.Path(), company);
    probe.Check(chart.groups.Ok(), "groups read", where);
    probe.Check(chart.accounts.Ok(), "accounts read", where);
    acctmain::companyOpen = 1;
    acctmain::nextVoucherNumber = 1;
    body(probe);
  });
}

// Tries the text as one quoted piece first, then across neighbouring pieces joined in drawing
// order.
bool Shown(const std::string& trace, const std::string& text) {
  if (trace.find("\"" + text + "\"") != std::string::npos) return true;
  std::string words, letters;
  for (const auto& t : widget_test::DrawnTexts(trace)) {
    // Longer pieces get a space after them and single characters none. "Day" and "Book" give "Day
    // Book " in words and "DayBook" in letters; a box drawn as "5", "0" gives "50" in both.
    words += t.text + (t.text.size() > 1 ? " " : "");
    letters += t.text;
  }
  return words.find(text) != std::string::npos || letters.find(text) != std::string::npos;
}

}  // namespace books_test
