// The balances a period starts from, computed through vobk: the stored
// openings plus the vouchers before the period, with the income and expense
// accounts of a later period starting from zero so that its reports tie.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "acctmain/company/period.h"
#include "acctmain/company/start_up.h"
#include "acctmain/state/working_state.h"
#include "common/account_record.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/date_text.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/acctmain_drive.h"
#include "tests/support/caller.h"
#include "tests/support/forked_run.h"
#include "tests/support/program_hooks.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace {

using fixture::AcctmainDrive;

constexpr int16_t kSalesGroup = 9, kIndirectExpensesGroup = 14, kBankGroup = 22;

AccountRecord Account(const char* name, int16_t group, const char* opening) {
  AccountRecord record{};
  record.group = group;
  SetSlotText(record.name, name);
  SetSlotText(record.opening, opening);
  return record;
}

// Runs LoadPeriodBalances for the period in company 1 of the drive and
// answers "nextVoucher balance balance ...".
std::string BalancesOf(const AcctmainDrive& drive, PackedDate start, PackedDate end,
                       const fixture::Where& where = fixture::Where::current()) {
  fixture::CallerTrace callerTrace(where);
  const fixture::ForkedRun run = fixture::RunForked([&] {
    setenv("ORVANTA_DRIVE_C", drive.Path().c_str(), 1);
    dos::ResetCurrentDirectory();
    if (dos::ChangeDirectory("C:\\ORVANTA\\data\\data1") != 0) std::exit(3);
    SetSlotText(homeDataPath, "C:\\ORVANTA\\data");
    fixture::UseGlbFileSource(&acctmain::GlbFileOfAcctmainRun);
    SetSlotText(acctmain::activeCompany.name, "Sunrise Traders");
    SetSlotText(acctmain::activeCompany.booksBegin, "01-04-2024");
    ResetGroupTable();
    ResetAccountTable();
    std::vector<double> openings(accountCapacity, 0.0);
    AccountRecord scratch{};
    const Result<ChartLoad> load = LoadAccounts(scratch, openings);
    if (!TakenWhole(load) || load->missing) std::exit(4);
    periodStart = start;
    periodEnd = end;
    const bool made = acctmain::LoadPeriodBalances();
    std::printf("@%s%u", made ? "" : "refused ", acctmain::nextVoucherNumber);
    for (int a = 0; a < accountTable.count; ++a) std::printf(" %.2f", accountTable.broughtForward[a]);
    std::printf("@%d-%d-%d", currentDate.day, currentDate.month, currentDate.year);
  });
  EXPECT_EQ(run.status, 0) << run.output;
  const std::size_t at = run.output.find('@');
  return at == std::string::npos ? run.output : run.output.substr(at + 1);
}

class PeriodBalances : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.MakeFolder(std::string(AcctmainDrive::kDataFolder) + "/data1");
    fixture::WriteHostFile(
        drive.Data("data1/acf.dat"),
        EncodeAccountsFile({Account("Cash", kCashGroup, "500"), Account("P&L A/C", 0, "0"),
                            Account("Sales", kSalesGroup, "0"), Account("Rent", kIndirectExpensesGroup, "0"),
                            Account("Bank", kBankGroup, "1000")}));
    fixture::VoucherSpec sale{fixture::Date(15, 6, 2024), 1, {{false, 0, 300}, {true, 2, 300}}};
    fixture::VoucherSpec rent{fixture::Date(20, 7, 2024), 2, {{false, 3, 50}, {true, 4, 50}}};
    fixture::WriteHostFile(drive.Data("data1/ensif.dat"), fixture::EntriesFileBytes({sale, rent}));
  }
  AcctmainDrive drive;
};

TEST_F(PeriodBalances, TheFirstPeriodStartsFromTheOpenings) {
  EXPECT_EQ(BalancesOf(drive, {2024, 1, 4}, {2024, 31, 12}), "3 500.00 0.00 0.00 0.00 1000.00@31-12-2024");
}

TEST_F(PeriodBalances, ALaterPeriodStartsIncomeAndExpenseFromZero) {
  // Cash and Bank carry the vouchers before the period, "P&L A/C" the
  // profit of 250 on the credit side; Sales and Rent start from nothing.
  EXPECT_EQ(BalancesOf(drive, {2025, 1, 4}, {2025, 31, 3}), "3 800.00 -250.00 0.00 0.00 950.00@31-3-2025");
}

// Damaged books (a voucher on an account beyond the chart): vobk's run
// stops, the balances are refused and nothing of a reply is taken; they
// stay the openings.
TEST_F(PeriodBalances, ADamagedVoucherTakesNothing) {
  fixture::VoucherSpec sale{fixture::Date(15, 6, 2024), 1, {{false, 0, 300}, {true, 2, 300}}};
  fixture::VoucherSpec bad{fixture::Date(20, 7, 2024), 2, {{false, 3, 50}, {true, 9, 50}}};
  fixture::WriteHostFile(drive.Data("data1/ensif.dat"), fixture::EntriesFileBytes({sale, bad}));
  const std::string balances = BalancesOf(drive, {2025, 1, 4}, {2025, 31, 3});
  EXPECT_EQ(balances.rfind("refused ", 0), 0u) << balances;
  EXPECT_NE(balances.find(" 500.00 0.00 0.00 0.00 1000.00@31-3-2025"), std::string::npos) << balances;
}

// The dates each vobk run of the opening sees, from the GLBFILE it was
// started with: a stand-in "vobk.dat" keeps a copy of GLBFILE, then runs the
// real program.
TEST_F(PeriodBalances, EachRunSeesTheSpanItNeedsAndThePeriodComesBack) {
  const std::string program = drive / "ORVANTA/vobk.dat";
  const std::string real = drive / "ORVANTA/vobk.real";
  std::filesystem::rename(program, real);
  drive.WriteText("ORVANTA/vobk.dat", "#!/bin/sh\nn=$(ls \"" + drive.Path() + "\" | grep -c '^glb-')\ncp glbdat \"" +
                                          drive.Path() + "/glb-$n\"\nexec \"" + real + "\"\n");
  chmod(program.c_str(), 0755);

  // A period after the books' beginning: the last voucher before it is the
  // rent of 20-07-2024.
  EXPECT_EQ(BalancesOf(drive, {2025, 1, 4}, {2025, 31, 3}), "3 800.00 -250.00 0.00 0.00 950.00@31-3-2025")
      << "afterwards the period is as it was and the working date is its end";

  struct Seen {
    int16_t command;
    PackedDate start, end, current;
  };
  const PackedDate booksBegin{2024, 1, 4}, last{2024, 20, 7}, start{2025, 1, 4}, end{2025, 31, 3};
  const std::vector<Seen> expected = {{8, booksBegin, start, booksBegin},
                                      {18, booksBegin, last, last},
                                      {19, booksBegin, last, last},
                                      {10, start, end, last}};
  for (std::size_t run = 0; run < expected.size(); ++run) {
    SCOPED_TRACE("vobk run " + std::to_string(run + 1));
    const std::string copy = drive / ("glb-" + std::to_string(run));
    ASSERT_TRUE(std::filesystem::exists(copy));
    const Result<GlbFile> glb = DecodeGlbFile(fixture::ReadHostFile(copy));
    ASSERT_TRUE(glb.Ok());
    EXPECT_EQ(glb->commandCode, expected[run].command);
    EXPECT_EQ(FormatDateText(glb->periodStart), FormatDateText(expected[run].start));
    EXPECT_EQ(FormatDateText(glb->periodEnd), FormatDateText(expected[run].end));
    EXPECT_EQ(FormatDateText(glb->currentDate), FormatDateText(expected[run].current));
  }
  EXPECT_FALSE(std::filesystem::exists(drive / ("glb-" + std::to_string(expected.size())))) << "one run too many";
}

}  // namespace
