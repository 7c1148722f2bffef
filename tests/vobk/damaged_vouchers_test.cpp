// A live voucher that names an account beyond the chart, a month outside
// 1-12 or an amount that is not a finite number makes every command whose
// pass meets it end with status 1 and a message that names the books, the
// voucher's number and its offset; no reply is written and the entries file
// stays as it was. Deleted vouchers and a voucher that runs into the end of
// the file (never posted) are not checked, and huge finite amounts are no
// damage.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "common/byte_codec.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "tests/support/temp_folder.h"
#include "vobk/period_month_totals.h"
#include "vobk/posting_error.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

struct Fault {
  const char* name;
  TestLine badLine;     // the second line of voucher 7
  const char* message;  // what the message says is wrong
};

const Fault kFaults[] = {
    {"AccountBeyondTheChart", {5, true, 10, Date(2, 4, 2003), 7}, "Names Account 5, Beyond The Chart Of 5 Accounts"},
    {"FarAccount", {8191, true, 10, Date(2, 4, 2003), 7}, "Names Account 8191"},
    {"MonthZero", {2, true, 10, {2003, 2, 0}, 7}, "Has Month 0, Not 1 To 12"},
    {"MonthThirteen", {2, true, 10, {2003, 2, 13}, 7}, "Has Month 13, Not 1 To 12"},
    {"AmountNaN",
     {2, true, std::numeric_limits<double>::quiet_NaN(), Date(2, 4, 2003), 7},
     "Has An Amount That Is Not A Number"},
    {"AmountInfinite",
     {2, true, std::numeric_limits<double>::infinity(), Date(2, 4, 2003), 7},
     "Has An Amount That Is Not A Number"},
    {"AmountNegativeInfinite",
     {2, true, -std::numeric_limits<double>::infinity(), Date(2, 4, 2003), 7},
     "Has An Amount That Is Not A Number"},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// The commands that read the entries file through a pass, with their whole
// requests (3 and 8 take none).
std::vector<WholeRequest> PassCommands() {
  std::vector<WholeRequest> commands = {{3, [](ByteWriter&) {}}, {8, [](ByteWriter&) {}}};
  for (const WholeRequest& r : WholeRequests())
    for (int16_t c : {1, 6, 9, 10, 17, 18, 19, 20, 22})
      if (r.command == c) commands.push_back(r);
  return commands;
}

// A sound voucher at offset 0, the damaged voucher 7 at offset 88, a sound
// one after it; all dated inside the period, some on the current date.
std::vector<std::vector<EntryRecord>> BooksWith(const TestLine& bad, bool deleted = false) {
  return {TwoLineVoucher(0, 2, 10, Date(15, 3, 2004), 1),
          VoucherRecords({{0, false, 10, Date(2, 4, 2003), 7}, bad}, deleted),
          TwoLineVoucher(0, 2, 20, Date(15, 3, 2004), 8)};
}

class DamagedVoucherTest : public VobkTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(DamagedVoucherTest, EveryPassStopsNamingTheVoucher) {
  WriteEntries(BooksWith(GetParam().badLine));
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  for (const WholeRequest& command : PassCommands()) {
    ByteWriter request;
    command.encode(request);
    SCOPED_TRACE("command " + std::to_string(command.command));
    EXPECT_EQ(Run(command.command, request), 1);
    EXPECT_NE(output.find("The Books Of Test Traders Are Damaged"), std::string::npos) << output;
    EXPECT_NE(output.find("ensif.dat Is Damaged: Voucher No. 7 At Offset 88 "), std::string::npos) << output;
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
    EXPECT_EQ(reply, request.Data());
    EXPECT_EQ(ReadFile("ensif.dat"), entries);
  }
}

TEST_P(DamagedVoucherTest, DeletedIsNotLookedAt) {
  WriteEntries(BooksWith(GetParam().badLine, true));
  for (const WholeRequest& command : PassCommands()) {
    ByteWriter request;
    command.encode(request);
    SCOPED_TRACE("command " + std::to_string(command.command));
    EXPECT_EQ(Run(command.command, request), 0) << output;
  }
}

// Never posted: its records run into the end of the file.
TEST_P(DamagedVoucherTest, UnfinishedTailIsNotLookedAt) {
  std::vector<std::vector<EntryRecord>> books = BooksWith(GetParam().badLine);
  std::vector<EntryRecord> tail = books[1];
  tail.back().flags |= kEntryMoreRecords;
  books[1] = books[2];
  books[2] = tail;
  WriteEntries(books);
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  ByteWriter request;
  EncodeChartBlock(request, OneGroupChart(1));
  EXPECT_EQ(Run(20, request), 0) << output;
  EXPECT_EQ(Run(3), 0) << output;
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedVoucherTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& run) { return std::string(run.param.name); });

// Amounts that are finite but so large that their sum is not (a quick test
// of the pass adds them up) are no damage: every pass ends as usual.
TEST_F(VobkTest, HugeFiniteAmountsAreNoDamage) {
  const double huge = std::numeric_limits<double>::max() / 2;
  WriteEntries({TwoLineVoucher(0, 2, huge, Date(15, 3, 2004), 1), TwoLineVoucher(0, 2, huge, Date(15, 3, 2004), 2),
                TwoLineVoucher(0, 2, huge, Date(15, 3, 2004), 3)});
  for (const WholeRequest& command : PassCommands()) {
    ByteWriter request;
    command.encode(request);
    SCOPED_TRACE("command " + std::to_string(command.command));
    EXPECT_EQ(Run(command.command, request), 0) << output;
    EXPECT_EQ(output.find("Damaged"), std::string::npos) << output;
  }
}

// The pass slides its buffer along the file: the voucher and its offset
// are named right wherever the buffer's edges fall.
TEST(DamagedVoucherPass, NamesTheVoucherWhateverTheBuffer) {
  fixture::UseHeadlessMachine();
  fixture::TempFolder folder("vobk-damaged-pass");
  std::vector<EntryRecord> records;
  for (uint32_t v = 1; v <= 40; ++v) {
    std::vector<EntryRecord> voucher = VoucherRecords({{0, false, 1, Date(1 + v % 28, 5, 2003), v},
                                                       {3, false, 1, Date(1, 5, 2003), v},
                                                       {2, true, 2, Date(1, 5, 2003), v}});
    if (v == 29) voucher[2].date.month = 14;
    records.insert(records.end(), voucher.begin(), voucher.end());
  }
  ByteWriter bytes;
  for (const EntryRecord& r : records) {
    uint8_t b[kEntryRecordSize];
    EncodeEntryRecord(r, b);
    bytes.Bytes(b, sizeof b);
  }
  folder.WriteFile("ensif.dat", bytes.Data());
  fixture::ScopedCurrentDirectory here(folder.Path());
  periodStart = Date(1, 4, 2003);
  periodEnd = Date(31, 3, 2004);
  currentDate = Date(15, 3, 2004);
  ASSERT_TRUE(OpenEntriesFile(entriesFile, dos::OpenMode::Read));
  entriesFile.chartAccounts = 5;
  for (std::size_t chunk : {1, 2, 3, 4, 7, 2979}) {
    SCOPED_TRACE("buffer of " + std::to_string(chunk) + " records");
    try {
      vobk::CollectPeriodMonthTotals(entriesFile, 5, chunk);
      ADD_FAILURE() << "the pass did not stop";
    } catch (const vobk::PostingError& e) {
      EXPECT_NE(std::string(e.what()).find("Voucher No. 29 At Offset 3696 Has Month 14"), std::string::npos)
          << e.what();
    }
  }
  entriesFile.chartAccounts = -1;
  entriesStream.Close();
}

}  // namespace
