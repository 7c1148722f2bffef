/*
 * Checks the balances computed for all accounts in one pass, and for a single account, against a
 * slower reference that rereads the entries file per account. A seeded random file mixes accounts,
 * sides, dates and deleted vouchers, and ends in a cut-off one. The code under test runs inside
 * this process, so the test sets the shared working dates and opens the shared entries file
 * itself.
 */
#include "vobk/account_balance.h"

#include <gtest/gtest.h>

#include <random>

#include "balance_reference.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entry_line_list.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

class AccountBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::UseHeadlessMachine();
    // The current date lies inside the period, so that "to date" and the whole period end on
    // different days.
    periodStart = Date(1, 4, 2003);
    periodEnd = Date(31, 3, 2004);
    currentDate = Date(15, 3, 2004);
  }
  // Runs before the folder member is destroyed, so the file is closed when its folder is removed.
  void TearDown() override { entriesStream.Close(); }

  fixture::TempFolder folder{"vobk-balance"};
};

TEST_F(AccountBalanceTest, OnePassEqualsOnePassPerAccount) {
  constexpr int kAccounts = 12;
  // The fixed seed gives the same file on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<uint8_t> bytes;
  auto add = [&](const std::vector<EntryRecord>& records) {
    for (const EntryRecord& r : records) {
      uint8_t b[kEntryRecordSize];
      EncodeEntryRecord(r, b);
      bytes.insert(bytes.end(), b, b + sizeof b);
    }
  };
  for (int v = 0; v < 400; ++v) {
    std::vector<TestLine> lines;
    const int n = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < n; ++i) {
      // Lines of one voucher may carry different dates, in and out of the
      // period, so that a voucher can start at its second record.
      const int year = 2002 + static_cast<int>(random() % 3);
      lines.push_back({static_cast<int>(random() % kAccounts), random() % 2 == 1,
                       static_cast<double>(random() % 100000) / 100.0,
                       Date(1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12), year),
                       static_cast<uint32_t>(v)});
    }
    add(VoucherRecords(lines, random() % 7 == 0));
  }
  // An unfinished voucher at the end, as a crash leaves it.
  std::vector<EntryRecord> cut = VoucherRecords({{3, false, 5, Date(1, 5, 2003)}, {4, true, 5, Date(1, 5, 2003)}});
  // Adds the first of the two records and leaves its partner out.
  add({cut[0]});
  folder.WriteFile("ensif.dat", bytes);
  fixture::ScopedCurrentDirectory here(folder.Path());
  ASSERT_TRUE(OpenEntriesFile(entriesFile));

  std::vector<double> broughtForward;
  // Openings run from -0.35 to 0.75. Most have no exact binary form, so a different order of
  // additions can show in the last bits.
  for (int i = 0; i < kAccounts; ++i) broughtForward.push_back(0.1 * i - 0.35);
  for (uint8_t type : {kPeriodAll, kPeriodToDate, kPeriodBefore}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::vector<double> all = ComputeAccountBalances(type, broughtForward);
    for (int16_t a = 0; a < kAccounts; ++a) {
      const double expected = BalanceOneAccountAtATime(a, type, broughtForward[static_cast<std::size_t>(a)]);
      // Exact comparison is intended: the reference adds a month's debits, then subtracts its
      // credits, month by month, and the results must round the same way.
      EXPECT_EQ(all[static_cast<std::size_t>(a)], expected) << a;
      EXPECT_EQ(ComputeAccountBalance(a, type, broughtForward[static_cast<std::size_t>(a)]), expected) << a;
    }
  }
}

}  // namespace
