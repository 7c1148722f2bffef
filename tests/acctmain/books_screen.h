#pragma once
// The books screens run headless on a company folder of the test: the
// folder and its chart are made in the test process, the screen runs in a
// child with the real children of the program folder, and the test reads
// the folder's files afterwards.
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "tests/support/company_folder.h"
#include "tests/support/headless_run.h"
#include "tests/support/reply_reader.h"
#include "tests/support/screen_company.h"

namespace books_test {

using widget_test::Probe;
using widget_test::RunResult;

// The accounts the voucher tests start from: Cash, P&L A/C, Capital
// (5000 Cr), Rent, Sales.
std::vector<fixture::AccountSpec> SampleAccounts();
enum : int { kCash = 0, kProfitAndLoss = 1, kCapital = 2, kRent = 3, kSales = 4 };

// Runs `body` with the company open in `folder`: companyOpen 1, a fresh
// working state, voucher number 1, the chart read from its files.
// A chart that would not read fails at the caller's line.
RunResult RunBooksScreen(const fixture::CompanyFolder& folder, const std::string& script,
                         const std::function<void(Probe&)>& body,
                         const std::source_location& where = std::source_location::current());

// The idle log-out as the screens see it, once `seconds` of idle time have
// passed in a wait (0: the library's own log-out decides).
void LogOutAfterIdle_s(int seconds);

// Whether the text was drawn somewhere: whole, or as the characters of a box.
bool Shown(const std::string& trace, const std::string& text);

// Two-byte and text fields of a file's bytes.
using fixture::I16At;
using fixture::TextAt;

}  // namespace books_test
