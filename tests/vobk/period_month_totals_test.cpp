// The reports' lean read of the entries file gives the month totals of the
// full reader bit for bit, so the replies built on them stay the same.
#include "vobk/period_month_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "balance_reference.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "vobk/account_balance.h"
#include "vobk_fixture.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

constexpr int kAccounts = 9;

void Append(std::vector<uint8_t>& bytes, const EntryRecord& record) {
  uint8_t b[kEntryRecordSize];
  EncodeEntryRecord(record, b);
  bytes.insert(bytes.end(), b, b + sizeof b);
}

// Books that try every path of the readers: deleted vouchers and deleted
// records inside a live chain, first records outside the period followed by
// later ones inside it, lines on accounts beyond the table, months outside
// 1-12, and amounts that are not whole cents.
std::vector<uint8_t> AwkwardBooks(uint32_t seed, int vouchers) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<uint8_t> bytes;
  for (int v = 0; v < vouchers; ++v) {
    const int lines = 1 + pick(5);
    const bool deletedVoucher = pick(8) == 0;
    PackedDate date = Date(1 + pick(28), 1 + pick(12), 2002 + pick(4));
    for (int l = 0; l < lines; ++l) {
      EntryRecord r;
      EntryRecord::Create(&r);
      const int account = pick(kAccounts + 3);
      uint16_t flags = static_cast<uint16_t>(account << kEntryAccountShift);
      if (pick(2)) flags |= kEntryCredit;
      if (l + 1 < lines) flags |= kEntryMoreRecords;
      if (deletedVoucher || pick(20) == 0) flags |= kEntryDeleted;
      r.flags = flags;
      if (pick(6) == 0) date = Date(1 + pick(28), 1 + pick(12), 2002 + pick(4));
      r.date = date;
      if (pick(30) == 0) r.date.month = static_cast<uint8_t>(pick(2) ? 0 : 13 + pick(3));
      r.amount = pick(3) == 0 ? static_cast<double>(random()) / 7.0 : pick(100000) / 100.0;
      r.voucherNumber = static_cast<uint32_t>(v);
      Append(bytes, r);
    }
  }
  return bytes;
}

class PeriodMonthTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::UseHeadlessMachine();
    periodStart = Date(1, 4, 2003);
    periodEnd = Date(31, 3, 2004);
    currentDate = Date(15, 3, 2004);
  }
  void TearDown() override { entriesStream.Close(); }

  // The lean totals for several chunk sizes against the full reader's.
  void ExpectSameTotals(const std::vector<uint8_t>& bytes, const std::string& what) {
    folder.WriteFile("ensif.dat", bytes);
    fixture::ScopedCurrentDirectory here(folder.Path());
    ASSERT_TRUE(OpenEntriesFile(entriesFile));
    const std::vector<MonthTotals> reference = CollectAccountMonthTotals(kPeriodToDate, kAccounts);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{16384}}) {
      const std::vector<MonthTotals> lean = CollectPeriodMonthTotals(entriesFile, kAccounts, chunk);
      ASSERT_EQ(lean.size(), reference.size());
      for (std::size_t a = 0; a < lean.size(); ++a) {
        EXPECT_EQ(std::memcmp(&lean[a], &reference[a], sizeof(MonthTotals)), 0)
            << what << ": account " << a << ", chunks of " << chunk;
      }
      EXPECT_EQ(entriesFile.position, 0) << "the file is rewound";
    }
    // And the balances equal those of the entries file's own reader, one account at a time.
    const std::vector<MonthTotals> lean = CollectPeriodMonthTotals(entriesFile, kAccounts);
    for (int a = 0; a < kAccounts; ++a) {
      const double broughtForward = 12.34 * a;
      EXPECT_EQ(BalanceFromMonthTotals(lean[static_cast<std::size_t>(a)], broughtForward),
                BalanceOneAccountAtATime(static_cast<int16_t>(a), kPeriodToDate, broughtForward))
          << what << ": account " << a;
    }
    entriesStream.Close();
  }

  fixture::TempFolder folder{"vobk-period-totals"};
};

TEST_F(PeriodMonthTotalsTest, EqualsTheFullReaderBitForBit) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    std::vector<uint8_t> bytes = AwkwardBooks(seed, 400);
    ExpectSameTotals(bytes, "seed " + std::to_string(seed));
  }
}

TEST_F(PeriodMonthTotalsTest, APeriodThatStartsAfterTodayHoldsNothing) {
  currentDate = Date(31, 3, 2003);
  ExpectSameTotals(AwkwardBooks(6, 300), "today before the period");
  currentDate = periodStart;
  ExpectSameTotals(AwkwardBooks(7, 300), "today the period's first day");
}

TEST_F(PeriodMonthTotalsTest, CutTailAndUnfinishedLastVoucherDoNotCount) {
  std::vector<uint8_t> bytes = AwkwardBooks(5, 50);
  // A last voucher in the period whose chain the end of the file cuts off,
  // then half a record left by a crash.
  for (const EntryRecord& r : TwoLineVoucher(2, 3, 77.25, Date(1, 6, 2003), 900)) Append(bytes, r);
  bytes.resize(bytes.size() - kEntryRecordSize);
  ExpectSameTotals(bytes, "unfinished voucher");
  bytes.insert(bytes.end(), 20, 0x55);
  ExpectSameTotals(bytes, "short tail");
  ExpectSameTotals({}, "empty file");
}

TEST_F(PeriodMonthTotalsTest, CountsWhatThePeriodHolds) {
  std::vector<uint8_t> bytes;
  for (const EntryRecord& r : TwoLineVoucher(0, 1, 10.10, Date(1, 4, 2003), 1)) Append(bytes, r);
  for (const EntryRecord& r : TwoLineVoucher(0, 1, 20.20, Date(15, 3, 2004), 2)) Append(bytes, r);
  for (const EntryRecord& r : TwoLineVoucher(0, 1, 99, Date(16, 3, 2004), 3)) Append(bytes, r);  // after today
  for (const EntryRecord& r : TwoLineVoucher(0, 1, 99, Date(31, 3, 2003), 4)) Append(bytes, r);  // before
  for (const EntryRecord& r : VoucherRecords({{0, false, 99, Date(2, 4, 2003)}, {1, true, 99, Date(2, 4, 2003)}}, true))
    Append(bytes, r);
  folder.WriteFile("ensif.dat", bytes);
  fixture::ScopedCurrentDirectory here(folder.Path());
  ASSERT_TRUE(OpenEntriesFile(entriesFile));
  const std::vector<MonthTotals> t = CollectPeriodMonthTotals(entriesFile, 2);
  EXPECT_EQ(t[0].debit[3], 10.10);
  EXPECT_EQ(t[0].debit[2], 20.20);
  EXPECT_EQ(t[1].credit[3], 10.10);
  EXPECT_EQ(t[1].credit[2], 20.20);
  double rest = 0;
  for (int m = 0; m < 12; ++m)
    if (m != 2 && m != 3) rest += t[0].debit[m] + t[1].credit[m];
  EXPECT_EQ(rest, 0);
}

}  // namespace
