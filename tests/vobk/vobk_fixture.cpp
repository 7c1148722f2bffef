/*
 * Builds entries files and requests, runs the posting program on them in a temporary folder and
 * collects what it leaves behind. Test lines take one of two forms, entry records for "ensif.dat"
 * or request lines for the exchange file, and in both all but the last line say that more follow.
 * Run saves the header and the request and then calls RunProgram, so a change to `glb` reaches the
 * program only through Run. The entries file stays between runs, which lets one test post several
 * times and look at the combined result.
 */
#include "vobk_fixture.h"

#include <algorithm>
#include <cstring>

#include "common/balance_requests.h"
#include "common/report_requests.h"
#include "common/voucher_requests.h"
#include "tests/support/child_request.h"
#include "tests/support/program_run.h"

using namespace common;
using namespace entries;

// A deleted voucher carries the deleted flag on each of its records, and they keep their
// more-records bits, so its length can still be read.
std::vector<EntryRecord> VoucherRecords(const std::vector<TestLine>& lines, bool deleted) {
  std::vector<EntryRecord> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EntryRecord r{};
    // The copy stops one byte short of the field and the record starts zeroed, so a text too long
    // is cut but still ends in a zero.
    std::strncpy(r.text, lines[i].text, kEntryTextSize - 1);
    // The account number shares the word with the flag bits and sits above them. The shift binds
    // tighter than the |, so it needs no parentheses.
    r.flags =
        static_cast<uint16_t>((deleted ? kEntryDeleted : 0) | (lines[i].credit ? kEntryCredit : 0) |
                              (i + 1 < lines.size() ? kEntryMoreRecords : 0) | lines[i].account << kEntryAccountShift);
    r.date = lines[i].date;
    r.amount = lines[i].amount;
    r.voucherNumber = lines[i].voucherNumber;
    records.push_back(r);
  }
  return records;
}

std::vector<EntryRecord> TwoLineVoucher(int debitAccount, int creditAccount, double amount, PackedDate date,
                                        uint32_t voucherNumber) {
  return fixture::EntryRecordsOf(
      {{date, voucherNumber, {fixture::Debit(debitAccount, amount, ""), fixture::Credit(creditAccount, amount, "")}}});
}

void WriteLineSequence(ByteWriter& out, const std::vector<TestLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EntryLine line{};
    std::strncpy(line.text, lines[i].text, kEntryLineTextSize - 1);
    line.date = lines[i].date;
    line.flags = static_cast<uint16_t>((lines[i].credit ? kLineCredit : 0) | lines[i].account << kLineAccountShift);
    line.amount = lines[i].amount;
    line.voucherNumber = lines[i].voucherNumber;
    uint8_t bytes[kEntryLineSize];
    // Unlike in the records, the mark for further lines is not one of the flags: it is handed to
    // the encoder separately.
    EncodeEntryLine(line, i + 1 < lines.size(), bytes);
    out.Bytes(bytes, sizeof bytes);
  }
}

namespace {

// Must equal the number of account names set in SetUp, since the charts and balance lists below
// hold one element per account.
constexpr int kAccounts = 5;  // the fixture's GLBFILE

// Encodes the lines as one sequence and cuts it into blocks, so the blocks carry the same next
// marks as a sequence written whole.
std::vector<LineBlock> TwoLines() {
  ByteWriter out;
  WriteLineSequence(out, {{0, false, 10, Date(1, 4, 2003)}, {2, true, 10, Date(1, 4, 2003)}});
  std::vector<LineBlock> lines(2);
  for (std::size_t i = 0; i < lines.size(); ++i)
    std::copy_n(out.Data().begin() + static_cast<std::ptrdiff_t>(i * kLineBlockSize), kLineBlockSize, lines[i].begin());
  return lines;
}

}  // namespace

ChartBlock OneGroupChart(int16_t groupIndex) {
  ChartBlock block;
  block.groupIndex = groupIndex;
  block.groups = {{"Primary", 0, 0}, {"Capital Account", 0, 2}};
  block.accountGroup.assign(kAccounts, 1);
  block.broughtForward.assign(kAccounts, 0);
  return block;
}

// The list is built on the first call and lives to the end of the run, so the reference stays
// valid. Each command may appear only once, because the short-request tests take their names from
// it.
const std::vector<WholeRequest>& WholeRequests() {
  static const std::vector<WholeRequest> requests = {
      {1,
       [](ByteWriter& out) {
         EncodeLedgerMonthsRequest(out, {0, 0});
       }},
      {4, [](ByteWriter& out) { EncodeDayBookVoucherRequest(out, {0}); }},
      {5,
       [](ByteWriter& out) {
         EncodeDeleteVoucherRequest(out, {0, 0});
       }},
      {6,
       [](ByteWriter& out) {
         EncodeMonthVouchersRequest(out, {0, 0});
       }},
      {7,
       [](ByteWriter& out) {
         EncodeMonthVoucherRequest(out, {0, 0, 0});
       }},
      {9,
       [](ByteWriter& out) {
         EncodeAccountBalanceRequest(out, {0, 0, 0});
       }},
      {10,
       [](ByteWriter& out) {
         // The parentheses make a list of five zero balances; braces would make a list holding the
         // single value 5.
         EncodePeriodStartBalancesRequest(out, {0, std::vector<double>(kAccounts)});
       }},
      {11,
       [](ByteWriter& out) {
         EncodePostVoucherRequest(out, {TwoLines(), "Bill"});
       }},
      {12,
       [](ByteWriter& out) {
         EncodeStoreVoucherRequest(out, {0, TwoLines()});
       }},
      {13,
       [](ByteWriter& out) {
         EncodeStoreVoucherRequest(out, {0, TwoLines()});
       }},
      {14, [](ByteWriter& out) { EncodeVoucherIdRequest(out, {0}); }},
      {17,
       [](ByteWriter& out) {
         EncodeGroupSummaryRequest(out, {OneGroupChart(1), 0, 1});
       }},
      {18, [](ByteWriter& out) { EncodeChartBlock(out, OneGroupChart(1)); }},
      {19,
       [](ByteWriter& out) {
         EncodeBalanceSheetRequest(out, {OneGroupChart(1), 0, 0, 0, 1});
       }},
      {20, [](ByteWriter& out) { EncodeChartBlock(out, OneGroupChart(1)); }},
      {22,
       [](ByteWriter& out) {
         EncodeCurrentBalancesRequest(out, {"Bill", std::vector<double>(kAccounts)});
       }},
  };
  return requests;
}

void VobkTest::SetUp() {
  glb.periodStart = Date(1, 4, 2003);
  glb.periodEnd = Date(31, 3, 2004);
  glb.currentDate = Date(15, 3, 2004);
  // Tests name accounts by their position here: 0 is "Cash", 2 is "Sales", and 5 is the first
  // number without an account. A new or moved name changes what those tests mean.
  glb.accountNames = {"Cash", "P&L A/C", "Sales", "Bank", "Rent"};
  // The lengths count the closing zero: 10 characters and 1 here, 12 and 1 for the company name.
  glb.SetBooksBegin("01-04-2003", 11);
  glb.SetCompanyName("Test Traders", 13);
}

void VobkTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) { folder.WriteFile(name, bytes); }

std::vector<uint8_t> VobkTest::ReadFile(const std::string& name) const { return folder.ReadFile(name); }

bool VobkTest::FileExists(const std::string& name) const { return folder.Exists(name); }

// Vouchers are joined as given, with no check that they are complete, so a test can also write one
// that breaks off.
void VobkTest::WriteEntries(const std::vector<std::vector<EntryRecord>>& vouchers) {
  std::vector<EntryRecord> records;
  for (const auto& voucher : vouchers) records.insert(records.end(), voucher.begin(), voucher.end());
  WriteFile("ensif.dat", fixture::EncodeEntriesFile(records));
}

std::vector<EntryRecord> VobkTest::ReadEntries() const { return fixture::DecodeEntriesFile(ReadFile("ensif.dat")); }

int VobkTest::Run(int16_t command, const std::vector<uint8_t>& request) {
  glb.commandCode = command;
  fixture::WriteGlbFileIn(folder.Path(), glb);
  fixture::WriteRequestIn(folder.Path(), request);
  return RunProgram();
}

// The reply is read whatever the status, so after a refused run it holds the request as it was
// sent.
int VobkTest::RunProgram() {
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "vobk.dat");
  output = run.output + run.errors;
  reply = fixture::ReplyIn(folder.Path());
  return run.status;
}
