// The groups master run on a company folder: what it writes into "grs.dat"
// and what it refuses.
#include <gtest/gtest.h>

#include "acctmain/books/books.h"
#include "acctmain/books/masters.h"
#include "acctmain/books/masters_frame.h"
#include "acctmain/state/working_state.h"
#include "common/chart_tables.h"
#include "common/file_names.h"
#include "tests/acctmain/books_screen.h"
#include "widgets/program_hooks.h"

using namespace common;
using namespace widgets;

namespace {

using books_test::I16At;
using books_test::RunBooksScreen;
using books_test::Shown;
using books_test::TextAt;

constexpr std::size_t kRecord = 46;

// The groups of "grs.dat" after the count: name, parent, nature.
struct StoredGroup {
  std::string name;
  int parent, nature;
};
std::vector<StoredGroup> StoredGroups(const std::vector<uint8_t>& bytes) {
  std::vector<StoredGroup> groups;
  for (std::size_t at = 2; at + kRecord <= bytes.size(); at += kRecord) {
    groups.push_back({TextAt(bytes, at), I16At(bytes, at + 42), I16At(bytes, at + 44)});
  }
  return groups;
}

class GroupsMaster : public ::testing::Test {
 protected:
  void SetUp() override { folder.WriteAccounts(fixture::WithBuiltInAccounts({})); }
  widget_test::RunResult Run(const std::string& script) {
    return RunBooksScreen(folder, script, [](books_test::Probe&) { acctmain::RunGroupsMenu(); });
  }
  std::vector<uint8_t> GroupsFile() const { return folder.ReadFile(fileNameTable[kGroupsFile]); }
  fixture::CompanyFolder folder;
};

// "Sundry Debtors" is the fifth S from "Capital Account" in the sorted picker.
const std::string kToSundryDebtors = "key s\nkey s\nkey s\nkey s\nkey s\n";

TEST_F(GroupsMaster, GroupUnderSundryDebtorsTakesItsNatureAndIsSaved) {
  const auto run = Run("key n\ntext Branch Debtors\nkey Enter\n" + kToSundryDebtors +
                       "snap groups_picker\nkey Enter\nkey y\nkey Esc\nkey y\nwait 1\nkey Esc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const std::vector<uint8_t> bytes = GroupsFile();
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(I16At(bytes, 0), 1);
  const auto groups = StoredGroups(bytes);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "Branch Debtors");
  EXPECT_EQ(groups[0].parent, 27);
  EXPECT_EQ(groups[0].nature, 0);
  // No nature question for a group under a group.
  EXPECT_FALSE(Shown(run.trace, "Nature Of Group"));
  EXPECT_EQ(widget_test::CompareWithGolden(run, "groups_picker", "tests/acctmain/golden"), "");
}

TEST_F(GroupsMaster, GroupUnderPrimaryAsksItsNature) {
  // "Primary" is the P after "Capital Account"; "Net Gain" the fourth nature.
  const auto run =
      Run("key n\ntext Other Income\nkey Enter\nkey p\nkey Enter\nkey Down\nkey Down\nkey Down\n"
          "key Enter\nkey y\nkey Esc\nkey y\nwait 1\nkey Esc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Shown(run.trace, "Nature Of Group"));
  const auto groups = StoredGroups(GroupsFile());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "Other Income");
  EXPECT_EQ(groups[0].parent, 0);
  EXPECT_EQ(groups[0].nature, 3);
}

TEST_F(GroupsMaster, ExistingNameInAnotherCaseIsRefused) {
  const auto run = Run("key n\ntext sales\nkey Enter\nwait 1\nkey Enter\nkey Esc\nkey y\nwait 1\nkey Esc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Error Group Exists"));
  EXPECT_FALSE(widget_test::TraceLines(run.trace, "tone 100").empty());
  EXPECT_FALSE(Shown(run.trace, "Under Group"));
  // Leaving writes the chart as it stands: no group of the user's.
  EXPECT_EQ(GroupsFile(), std::vector<uint8_t>({0, 0}));
}

TEST_F(GroupsMaster, GroupIsNotPutUnderItsOwnSubgroup) {
  folder.WriteGroups({{"Local Debtors", 27, 0}, {"North Debtors", 28, 0}});
  const std::vector<uint8_t> before = GroupsFile();
  // Modify "Local Debtors": its name kept, "North Debtors" (the one N) as
  // its parent is refused; then the user quits.
  const auto run =
      Run("key m\nkey Enter\nkey Enter\nkey n\nkey Enter\nwait 1\nkey Enter\nkey Esc\nkey y\nwait 1\nkey Esc\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Group Can Not Be Under Itself"));
  EXPECT_EQ(GroupsFile(), before);
}

TEST_F(GroupsMaster, DamagedFileIsReportedAndLeftAsItWas) {
  // A count of 200 groups: more than the table holds.
  folder.WriteGroupsFile({200, 0, 1, 2, 3});
  const auto run = Run("key Enter\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Shown(run.trace, "grs.dat Is Damaged"));
  EXPECT_EQ(GroupsFile(), std::vector<uint8_t>({200, 0, 1, 2, 3}));
}

TEST_F(GroupsMaster, IdleLogOutInTheMenuWritesNothing) {
  const auto run = RunBooksScreen(folder, "wait 120\n", [](books_test::Probe& probe) {
    books_test::LogOutAfterIdle_s(60);
    acctmain::RunGroupsMenu();
    probe.Check(acctmain::companyOpen == 0, "logged out");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_FALSE(folder.Exists(fileNameTable[kGroupsFile]));
}

TEST_F(GroupsMaster, AcceptedGroupIsSavedAtOnceAndNothingAfterTheLogOut) {
  const auto run = RunBooksScreen(folder, "key n\ntext Branch Debtors\nkey Enter\nkey Enter\nkey y\nwait 120\n",
                                  [](books_test::Probe& probe) {
                                    books_test::LogOutAfterIdle_s(60);
                                    acctmain::RunGroupsMenu();
                                    probe.Check(acctmain::companyOpen == 0, "logged out");
                                  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto groups = StoredGroups(GroupsFile());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "Branch Debtors");
  EXPECT_EQ(groups[0].parent, 1);
  EXPECT_FALSE(Shown(run.trace, "Quit Y/N"));
}

TEST_F(GroupsMaster, CreateScreenOnItsOwnObjectSavesWhatItAccepts) {
  // No menu around it: the object holds the company the chart was read for.
  const auto run = RunBooksScreen(folder, "text Branch Debtors\nkey Enter\nkey Enter\nkey y\nkey Esc\nkey y\n",
                                  [](books_test::Probe& probe) {
                                    acctmain::GroupsMaster master;
                                    probe.Check(static_cast<bool>(master.Load()), "loaded");
                                    master.Create();
                                  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  const auto groups = StoredGroups(GroupsFile());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "Branch Debtors");
}

// The cycle test of the parent pickers, on the chart tables alone.
TEST(GroupCycle, RefusesTheGroupItselfAndItsSubgroupsOnly) {
  ResetGroupTable();
  AddGroup("A", 27, 0);  // 28
  AddGroup("B", 28, 0);  // 29
  AddGroup("C", 29, 0);  // 30
  AddGroup("D", 0, 1);   // 31
  struct Case {
    int group, parent, cycle;
  } cases[] = {{28, 28, 1}, {28, 29, 1}, {28, 30, 1}, {29, 30, 1}, {30, 28, 0}, {28, 31, 0}, {28, 0, 0}, {28, 27, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(acctmain::WouldMakeCycle(c.group, c.parent), c.cycle) << c.group << " under " << c.parent;
  }
  // A cycle already stored does not hold the walk.
  groupTable.parent[31] = 31;
  EXPECT_EQ(acctmain::WouldMakeCycle(28, 31), 1);
  ResetGroupTable();
}

}  // namespace
