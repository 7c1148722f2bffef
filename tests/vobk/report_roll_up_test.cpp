// The roll-up of balances up the group tree, and the chart block a report
// request starts with.
#include "vobk/roll_up.h"

#include <gtest/gtest.h>

#include <random>

#include "balance_reference.h"
#include "common/group_record.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "report_fixture.h"

using namespace common;
using namespace entries;
using namespace vobk;

namespace {

// Balances are signed: a positive one adds to the debit total, a negative one to the credit total,
// and the two sides are not netted. "Parent" owns 100 and takes -300 from "Child", so it shows
// debit 100 and credit 300, not a single credit of 200. A zero balance adds to neither side.
TEST(GroupRollUp, SubgroupsFirstThenOwnAccounts) {
  ReportChart chart;
  const int g = chart.AddGroup("Parent", kSundryDebtors, 0);
  const int sub = chart.AddGroup("Child", g, 0);
  const int empty = chart.AddGroup("Empty", kSundryDebtors, 0);
  const int zeros = chart.AddGroup("Mixed", kSundryDebtors, 0);
  chart.AddAccount("deep", sub, -300);
  chart.AddAccount("own", g, 100);
  chart.AddAccount("a", zeros, 500);
  chart.AddAccount("b", zeros, -200);
  chart.AddAccount("c", zeros, 0);
  const GroupRollUp rollUp(chart.block, chart.block.broughtForward);
  const GroupTotals parent = rollUp.Totals(g);
  EXPECT_EQ(parent.debit, 100);
  EXPECT_EQ(parent.credit, 300);
  const GroupTotals none = rollUp.Totals(empty);
  EXPECT_EQ(none.debit, 0);
  EXPECT_EQ(none.credit, 0);
  const GroupTotals mixed = rollUp.Totals(zeros);
  EXPECT_EQ(mixed.debit, 500);
  EXPECT_EQ(mixed.credit, 200);
  // "Primary" is its own parent but not its own subgroup.
  const std::vector<int> top = rollUp.Subgroups(kPrimary);
  // The user groups here hang below Sundry Debtors, so the count stays at the built-in top-level
  // groups. The list starts at 1 because group 0 is "Primary" itself.
  EXPECT_EQ(top.size(), 14u);
  EXPECT_EQ(top.front(), 1);
}

TEST(GroupRollUp, CycleInADamagedChartEnds) {
  ReportChart chart;
  const int a = chart.AddGroup("A", kSundryDebtors, 0);
  const int b = chart.AddGroup("B", a, 0);
  // A's parent can be set to B only after B exists, so the loop is closed by hand once both groups
  // are added.
  chart.block.groups[static_cast<std::size_t>(a)].parent = static_cast<uint8_t>(b);
  chart.AddAccount("in a", a, 7);
  chart.AddAccount("in b", b, -3);
  // "Primary" put under one of its own subgroups.
  chart.block.groups[0].parent = kCurrentAssets;
  chart.block.broughtForward[0] = 11;
  const GroupRollUp rollUp(chart.block, chart.block.broughtForward);
  // From A the walk reaches B and then A again. Each balance must count once: 7 on the debit side
  // and 3 on the credit side.
  const GroupTotals ta = rollUp.Totals(a);
  EXPECT_EQ(ta.debit, 7);
  EXPECT_EQ(ta.credit, 3);
  // A and B now have only each other as parents, so no path from "Primary" leads to them. Their 7
  // and -3 must stay out, which leaves the 11 alone, counted once despite the second loop.
  const GroupTotals primary = rollUp.Totals(kPrimary);
  EXPECT_EQ(primary.debit, 11);
  EXPECT_EQ(primary.credit, 0);
}

TEST(GroupRollUp, PrimaryHoldsEveryGroupTheChartCanHave) {
  // 14 built-in and 100 user groups directly under "Primary".
  ReportChart chart;
  double expected = 0;
  for (int i = 0; i < 100; ++i) {
    const int g = chart.AddGroup("User " + std::to_string(i), kPrimary, kAsset);
    chart.AddAccount("acc " + std::to_string(i), g, i + 1);
    expected += i + 1;
  }
  // 28 built-in groups, "Primary" included, and 100 user groups fill the chart to 128. The
  // damaged-block test below sends 129 and expects a refusal.
  ASSERT_EQ(chart.block.GroupCount(), 128);
  const GroupRollUp rollUp(chart.block, chart.block.broughtForward);
  EXPECT_EQ(rollUp.Subgroups(kPrimary).size(), 114u);
  // The sum 1 + 2 + ... + 100 = 5050 is whole and exact in a double, so the comparison needs no
  // tolerance.
  EXPECT_EQ(rollUp.Totals(kPrimary).debit, expected);
}

TEST_F(ReportTest, TrialBalanceListsEveryTopLevelGroup) {
  for (int i = 0; i < 100; ++i) {
    const int g = chart.AddGroup("User " + std::to_string(i), kPrimary, kAsset);
    chart.AddAccount("acc " + std::to_string(i), g, 1);
  }
  // One credit of 100 balances the hundred debits of 1, so the two cells compared on the total
  // line must read the same.
  chart.AddAccount("owner", kCapitalAccount, -100);
  TrialBalanceReply tb;
  ASSERT_EQ(RunTrialBalance(tb), 0) << output;
  EXPECT_EQ(tb.rows.size(), 103u);
  EXPECT_EQ(Cell(tb.total, 48, 12), Cell(tb.total, 65, 12));
}

// The damage is a plain function pointer, so the lambdas in the table must not capture anything.
struct BadChart {
  const char* what;
  void (*damage)(ReportChart&);
  int16_t command;
};

TEST_F(ReportTest, DamagedChartBlockIsRefusedAndNothingWritten) {
  const BadChart cases[] = {
      {"parent beyond the groups", [](ReportChart& c) { c.block.groups[5].parent = 200; }, 20},
      {"account in no group", [](ReportChart& c) { c.block.accountGroup[0] = 28; }, 18},
      {"negative account group", [](ReportChart& c) { c.block.accountGroup[1] = -1; }, 19},
      {"summary of no group", [](ReportChart& c) { c.block.groupIndex = 40; }, 17},
  };
  for (const BadChart& c : cases) {
    // A new chart for each case keeps one case's damage out of the next.
    ReportChart damaged;
    c.damage(damaged);
    glb.accountNames = damaged.accountNames;
    ByteWriter request;
    EncodeChartBlock(request, damaged.block);
    // Commands 17 and 19 carry more than the chart block, 18 and 20 the block alone.
    request.Zeros(14);
    EXPECT_EQ(Run(c.command, request), 1) << c.what;
    // Request and reply share the exchange file, so finding the request's own bytes there shows
    // that no reply was written.
    EXPECT_EQ(reply, request.Data()) << c.what;
  }
  // A block whose group count is beyond the table, and one cut short.
  ByteWriter tooMany;
  tooMany.I16(1);
  tooMany.U8(1);
  tooMany.I16(129);
  tooMany.Zeros(44 * 129 + 20);
  EXPECT_EQ(Run(20, tooMany), 1);
  EXPECT_EQ(reply, tooMany.Data());
  ByteWriter full;
  EncodeChartBlock(full, chart.block);
  std::vector<uint8_t> cut(full.Data().begin(), full.Data().end() - 3);
  EXPECT_EQ(Run(20, cut), 1);
  EXPECT_EQ(reply, cut);
}

TEST(PeriodBalances, OnePassEqualsOnePassPerAccount) {
  fixture::UseHeadlessMachine();
  periodStart = Date(1, 4, 2003);
  periodEnd = Date(31, 3, 2004);
  currentDate = Date(15, 3, 2004);
  fixture::TempFolder folder("vobk-roll-up");
  std::mt19937 random(11);
  std::vector<uint8_t> bytes;
  ReportChart chart;
  // Dividing by 7 gives fractions a double can only round, so a sum taken in another order could
  // differ in its last bits and fail the exact comparison below.
  for (int i = 0; i < 10; ++i) chart.AddAccount("a" + std::to_string(i), kSundryDebtors, (random() % 1000) / 7.0);
  for (int v = 0; v < 300; ++v) {
    const double amount = static_cast<double>(random() % 100000) / 100.0;
    // Days stop at 28 to be valid in any month. The years 2003 and 2004 give dates before the
    // period, inside it, after the current date and after the period's end.
    const PackedDate date = Date(1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12),
                                 2003 + static_cast<int>(random() % 2));
    for (const EntryRecord& r : TwoLineVoucher(static_cast<int>(random() % 12), static_cast<int>(random() % 12), amount,
                                               date, static_cast<uint32_t>(v))) {
      uint8_t b[kEntryRecordSize];
      EncodeEntryRecord(r, b);
      bytes.insert(bytes.end(), b, b + sizeof b);
    }
  }
  folder.WriteFile("ensif.dat", bytes);
  // The entries file is opened by name from the current directory, so it has to be written and the
  // directory changed before the open.
  fixture::ScopedCurrentDirectory here(folder.Path());
  ASSERT_TRUE(OpenEntriesFile(entriesFile));
  const PeriodBalances balances = ComputePeriodBalances(chart.block);
  for (int a = 0; a < chart.block.AccountCount(); ++a) {
    const double reference = BalanceOneAccountAtATime(static_cast<int16_t>(a), kPeriodToDate,
                                                      chart.block.broughtForward[static_cast<std::size_t>(a)]);
    EXPECT_EQ(balances.closing[static_cast<std::size_t>(a)], reference) << a;
  }
  entriesStream.Close();
}

}  // namespace
