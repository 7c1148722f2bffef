#pragma once
// Runs the real query program the way acctmain does (command 1, no
// request): GLBFILE, an exchange file and "ensif.dat" in a fresh folder,
// "query.dat" started there headless with a script of keys, and what it
// drew (the trace), printed and wrote read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/company_folder.h"
#include "tests/support/trace_text.h"
#include "tests/support/voucher_table.h"

using fixture::Date;
using fixture::VoucherLineSpec;
using fixture::VoucherSpec;

// One text drawn in graphics mode, from the trace.
using Drawn = fixture::TracedText;

struct QueryRun {
  int status = -1;
  std::string output;  // standard output
  long peakRss_kb = 0;
  std::vector<Drawn> texts;
  std::string trace;
  // The texts drawn after the last one equal to `marker` (all when none).
  std::vector<Drawn> After(const std::string& marker) const;
  // The texts drawn at pixel column x, in drawing order.
  static std::vector<std::string> AtX(const std::vector<Drawn>& texts, int x);
  bool Drew(const std::string& text) const;
};

// Script lines that let the program take the keys before it: one poll
// releases one event, and a wait loop polls the keyboard and the mouse.
std::string Settle();

class QueryTest : public ::testing::Test {
 protected:
  // Accounts "Cash", "P&L A/C", "Sales", "Bank", "Rent"; command 1.
  fixture::GlbContents glb{1,
                           {2003, 1, 4},
                           {2004, 31, 3},
                           {2003, 25, 12},
                           {"Cash", "P&L A/C", "Sales", "Bank", "Rent"},
                           "01-04-2003",
                           "Test Traders"};
  fixture::CompanyFolder folder;

  void WriteEntries(const std::vector<VoucherSpec>& vouchers) const { folder.WriteEntries(vouchers); }
  // Writes GLBFILE and an exchange file (unless there is one) and runs the
  // program with the script.
  QueryRun Run(const std::string& script);
  std::string Printed() const;  // what reached the printer sink

  std::vector<uint8_t> exchangeBytes = {7, 7, 7};
  // The printer sink; a file of the folder unless a test names another.
  std::string printer;
  // The program's address space; 0 no limit.
  uint64_t addressSpaceLimit_bytes = 0;
};

// A voucher of one debit on `debit` and credits of the amounts on Cash.
VoucherSpec Voucher(uint32_t number, common::PackedDate date, int debit, double amount, int creditLines = 1);
// One key of a script, with the settling after it.
std::string K(const std::string& name);
// A click of the left button at the pixel, with the settling after it.
std::string Click(int x, int y);
// The voucher list's ToggleSort button.
inline std::string ClickToggleSort() { return Click(540, 464); }
// Each character of the text as a key.
std::string Type(const std::string& text);
// The operator list's keys: Down so many times, then Enter.
std::string PickOperator(int op);
