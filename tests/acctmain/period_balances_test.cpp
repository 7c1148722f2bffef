// The balances a period starts from, computed through vobk: the stored
// openings plus the vouchers before the period, with the income and expense
// accounts of a later period starting from zero so that its reports tie.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "acctmain/company/period.h"
#include "acctmain/company/start_up.h"
#include "acctmain/company/working_state.h"
#include "common/account_record.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/caller.h"
#include "tests/support/acctmain_drive.h"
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
    acctmain::LoadPeriodBalances();
    std::printf("@%u", acctmain::nextVoucherNumber);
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
    fixture::WriteHostFile(drive.Data("data1/acf.dat"),
                           EncodeAccountsFile({Account("Cash", kCashGroup, "500"), Account("P&L A/C", 0, "0"),
                                               Account("Sales", kSalesGroup, "0"),
                                               Account("Rent", kIndirectExpensesGroup, "0"),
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

}  // namespace
