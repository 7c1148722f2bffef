#pragma once
// Runs the real posting program the way acctmain does: GLBFILE, the request
// and the entries file written into a fresh folder, "vobk.dat" started there
// headless, the reply and the files read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/chart_block.h"
#include "common/glbfile.h"
#include "entries/entry_line.h"
#include "entries/entry_record.h"
#include "tests/support/temp_folder.h"
#include "tests/support/voucher_table.h"

using fixture::Date;

// One record of a voucher as a test states it.
struct TestLine {
  int account;
  bool credit;
  double amount;
  common::PackedDate date;
  uint32_t voucherNumber = 1;
  const char* text = "";
};

// The records of one voucher (more-records bits set on all but the last).
std::vector<entries::EntryRecord> VoucherRecords(const std::vector<TestLine>& lines, bool deleted = false);
// A simple balanced voucher: debit `debitAccount`, credit `creditAccount`.
std::vector<entries::EntryRecord> TwoLineVoucher(int debitAccount, int creditAccount, double amount,
                                                 common::PackedDate date, uint32_t voucherNumber);
// The request form of a voucher's lines (next non-zero on all but the last).
void WriteLineSequence(common::ByteWriter& out, const std::vector<TestLine>& lines);

// The fixture's chart: "Primary" and one group below it, every account of
// GLBFILE in the second.
common::ChartBlock OneGroupChart(int16_t groupIndex);

// A command and its whole request, as acctmain would send it, for every
// command that takes a request.
struct WholeRequest {
  int16_t command;
  std::function<void(common::ByteWriter&)> encode;
};
const std::vector<WholeRequest>& WholeRequests();

class VobkTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The header of the next run; defaults: period 01-04-2003 to 31-03-2004,
  // current date 15-03-2004, books begin 01-04-2003, accounts "Cash",
  // "P&L A/C", "Sales", "Bank", "Rent", company "Test Traders".
  common::GlbFile glb;

  void WriteEntries(const std::vector<std::vector<entries::EntryRecord>>& vouchers);
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  std::vector<entries::EntryRecord> ReadEntries() const;

  // Writes GLBFILE with the command and the request as the exchange file,
  // runs the program, returns its exit status; its standard output is in
  // `output`, the exchange file after the run in `reply`.
  int Run(int16_t command, const std::vector<uint8_t>& request);
  int Run(int16_t command, const common::ByteWriter& request) { return Run(command, request.Data()); }
  int Run(int16_t command) { return Run(command, std::vector<uint8_t>{}); }
  // Runs the program on the folder's files as they are.
  int RunProgram();

  fixture::TempFolder folder{"vobk-test"};
  std::string output;
  std::vector<uint8_t> reply;
};
