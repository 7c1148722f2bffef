// The chart tables and the chart files: the built-in chart, loads that
// add once, saves that round-trip, and loads that refuse damaged files.
#include "common/chart_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

// The group and account tables are shared by the whole program, and the chart files are found by
// bare name in the current directory. So each test here runs in a temporary folder of its own and
// starts from the built-in tables.
class ChartFiles : public ::testing::Test {
 protected:
  fixture::TempFolder folder{"orvanta-chart"};
  // Declared after folder because it is built from folder.Path(). Members are destroyed in reverse
  // order, so this one goes before the folder does.
  fixture::ScopedCurrentDirectory inFolder{folder.Path()};
  // Indexed like the account table: openings[0] belongs to account 0, "Cash". The braces start the
  // array at zero.
  std::array<double, accountCapacity> openings{};
  GroupRecordBuffer groupBuffer;
  AccountRecord accountRecord;

  void SetUp() override {
    ResetGroupTable();
    ResetAccountTable();
  }
  void TearDown() override {
    // Resetting again afterwards keeps added groups and accounts from reaching tests outside this
    // fixture.
    ResetGroupTable();
    ResetAccountTable();
  }

  static std::vector<uint8_t> Groups(const std::vector<GroupRecord>& records) { return EncodeGroupsFile(records); }
  static GroupRecord Group(const char* name, int16_t parent, int16_t nature) {
    GroupRecord record;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.parent = parent;
    record.nature = nature;
    return record;
  }
  static AccountRecord Account(const char* name, int16_t group, const char* opening) {
    AccountRecord record;
    record.group = group;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    std::snprintf(record.opening, sizeof record.opening, "%s", opening);
    return record;
  }
  // What a load came to: "whole", "missing", or the line for the user.
  static std::string Outcome(const Result<ChartLoad>& load) {
    // The failure must be tested first, since load-> may be used only on a result that holds a
    // ChartLoad.
    if (!load) return load.Message();
    if (load->missing) return "missing";
    return load->shortNotice.empty() ? "whole" : load->shortNotice;
  }
};

// Parents and account groups are indexes into the group table, with "Primary" at 0. The built-in
// groups fill 0 to 27, so the first group a user adds gets index 28.
TEST_F(ChartFiles, BuiltInChart) {
  ASSERT_EQ(groupTable.count, 28);
  EXPECT_EQ(groupTable.names[0], "Primary");
  EXPECT_EQ(groupTable.parent[0], 0);
  EXPECT_EQ(groupTable.names[19], "Duties & Taxes");
  EXPECT_EQ(groupTable.parent[19], 3);
  EXPECT_EQ(groupTable.nature[9], kDirectIncome);
  EXPECT_EQ(groupTable.names[27], "Sundry Debtors");
  EXPECT_EQ(groupTable.parent[27], 6);
  ASSERT_EQ(accountTable.count, 2);
  EXPECT_EQ(accountTable.names[0], "Cash");
  EXPECT_EQ(accountTable.group[0], 23);
  EXPECT_EQ(accountTable.names[1], "P&L A/C");
  EXPECT_EQ(accountTable.group[1], 0);
}

TEST_F(ChartFiles, NewCompanyLoadsTheBuiltInChart) {
  EXPECT_EQ(Outcome(LoadAccounts(accountRecord, openings)), "missing");
  EXPECT_EQ(Outcome(LoadGroups(groupBuffer)), "missing");
  EXPECT_EQ(groupTable.count, 28);
  EXPECT_EQ(accountTable.count, 2);
  EXPECT_EQ(openings[0], 0.0);
}

TEST_F(ChartFiles, SavesWithoutUserGroupsAndWithBuiltInAccounts) {
  ASSERT_TRUE(SaveGroups(groupBuffer));
  // Only groups beyond the built-in 28 are written, so an untouched chart gives just the two-byte
  // count, 0.
  EXPECT_EQ(folder.ReadFile("grs.dat"), (std::vector<uint8_t>{0, 0}));
  ASSERT_TRUE(SaveAccounts(accountRecord, openings));
  // Accounts are written with the built-in ones included: a two-byte count and 2 records of 66
  // bytes, 134 in all.
  EXPECT_EQ(folder.ReadFile("acf.dat").size(), 2u + 2 * 66);
}

TEST_F(ChartFiles, FailedSaveIsReportedAndLeavesTheOldFile) {
  folder.WriteFile("acf.dat", {1, 2, 3});
  // A folder under the file's name makes the write fail whatever the permissions are.
  folder.MakeFolder("grs.dat");
  AddGroup("Branch Offices", 6, kAsset);
  // The stop's line is composed where the write failed.
  // It says what was written where, and why it failed.
  const std::string line = SaveGroups(groupBuffer).Message();
  // rfind with position 0 can match only at the start, so the result 0 means the line begins with
  // this text. The temporary folder's path follows and differs by run, hence the separate search
  // for the line's end.
  EXPECT_EQ(line.rfind("Error: 48 Writing C:\\", 0), 0u) << line;
  EXPECT_NE(line.find("\\grs.dat: Is a directory"), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "grs.dat"));
  ASSERT_TRUE(SaveAccounts(accountRecord, openings));
  // The three bytes written at the start are gone: the save replaced the file and did not append
  // to it.
  EXPECT_EQ(folder.ReadFile("acf.dat").size(), 2u + 2 * 66);
}

TEST_F(ChartFiles, RoundTripAndLoadingTwiceAddsOnce) {
  AddGroup("Branch Offices", 6, kAsset);
  // Parent 28 is "Branch Offices", added just before, so the file holds a user group that hangs
  // under another user group.
  AddGroup("Branch South", 28, kAsset);
  openings[0] = -12.5;
  AddAccount("Sales Tax", 19, "100", openings);
  // The save takes its figures from the caller's openings, so this 0 is what reaches the file in
  // place of the 100 given to AddAccount.
  openings[2] = 0;
  ASSERT_TRUE(SaveGroups(groupBuffer));
  ASSERT_TRUE(SaveAccounts(accountRecord, openings));
  std::vector<uint8_t> accounts = folder.ReadFile("acf.dat");
  ASSERT_EQ(accounts.size(), 2u + 3 * 66);
  // An opening is stored as text, 44 bytes into its 66-byte record and after the two-byte count.
  // Account 0 is therefore at 46 and account 1 at 112. Building the string from a pointer relies
  // on the stored NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(accounts.data() + 2 + 44)), "-12.5");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(accounts.data() + 2 + 66 + 44)), "0");

  ResetGroupTable();
  ResetAccountTable();
  // 99 is in none of the records, so the values checked below can only have come from the file.
  openings.fill(99);
  ASSERT_EQ(Outcome(LoadAccounts(accountRecord, openings)), "whole");
  ASSERT_EQ(Outcome(LoadGroups(groupBuffer)), "whole");
  // Loading the same groups again must add nothing: the count stays at 28 + 2 = 30.
  ASSERT_EQ(Outcome(LoadGroups(groupBuffer)), "whole");
  EXPECT_EQ(groupTable.count, 30);
  EXPECT_EQ(groupTable.names[29], "Branch South");
  EXPECT_EQ(groupTable.parent[29], 28);
  ASSERT_EQ(accountTable.count, 3);
  EXPECT_EQ(accountTable.names[2], "Sales Tax");
  EXPECT_EQ(openings[0], -12.5);
  EXPECT_EQ(openings[2], 0.0);
  EXPECT_EQ(accountTable.broughtForward[2], 0.0);

  // With the accounts in the table only the caller's openings change.
  accountTable.broughtForward[2] = 5;
  // The file holds 0 for account 2 and -12.5 for account 0. After this load broughtForward[2] is
  // still 5, while openings[0] has gone from 7 to -12.5.
  openings.fill(7);
  ASSERT_EQ(Outcome(LoadAccounts(accountRecord, openings)), "whole");
  EXPECT_EQ(accountTable.count, 3);
  EXPECT_EQ(accountTable.broughtForward[2], 5.0);
  EXPECT_EQ(openings[0], -12.5);
}

TEST_F(ChartFiles, ShortFileKeepsTheWholeRecords) {
  std::vector<uint8_t> bytes = Groups({Group("One", 0, 0), Group("Two", 0, 1), Group("Three", 0, 2)});
  // The count still says 3, but only two records of 46 bytes and 20 bytes of the third remain.
  // "One" and "Two" become groups 28 and 29.
  bytes.resize(2 + 46 * 2 + 20);
  folder.WriteFile("grs.dat", bytes);
  const Result<ChartLoad> load = LoadGroups(groupBuffer);
  EXPECT_EQ(Outcome(load), "grs.dat Is Cut Short");
  // TakenWhole turns the notice of a short load, which is otherwise a success, into a failure with
  // the same text.
  EXPECT_EQ(TakenWhole(load).Message(), "grs.dat Is Cut Short");
  EXPECT_EQ(groupTable.count, 30);
  EXPECT_EQ(groupTable.names[29], "Two");
}

TEST_F(ChartFiles, UnreadableFileIsRefusedWithItsName) {
  // A folder by this name exists but cannot be read as a file, which must not be mistaken for the
  // missing file of a new company.
  folder.MakeFolder("acf.dat");
  EXPECT_EQ(Outcome(LoadAccounts(accountRecord, openings)), "Can Not Read acf.dat");
  EXPECT_EQ(accountTable.count, 2);
}

TEST_F(ChartFiles, DamagedGroupsFilesAreRefusedWhole) {
  std::vector<uint8_t> unterminated = Groups({Group("Fine", 0, 0), Group("x", 0, 0)});
  // Fills the 42-byte name slot of the second record, its NUL included. The offset skips the count
  // (2) and the record "Fine" (46).
  for (std::size_t i = 0; i < 42; ++i) unterminated[2 + 46 + i] = 'A';
  std::vector<uint8_t> negative = Groups({});
  // Both count bytes at 0xFF read as the 16-bit number -1.
  negative[0] = negative[1] = 0xFF;
  std::vector<uint8_t> tooMany = Groups({});
  // 28 built-in groups and 101 more would make 129, one over the table's 128. No records follow,
  // yet the answer is "Damaged" and not "Cut Short", so the count is judged before the records are
  // looked for.
  tooMany[0] = 101;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // In the first case the two records would become groups 28 and 29, so parent 30 is the first
  // index that no group would have.
  const Case cases[] = {
      {"parent beyond the chart", Groups({Group("Fine", 0, 0), Group("Orphan", 30, 0)})},
      {"negative parent", Groups({Group("Orphan", -1, 0)})},
      {"nature beyond 5", Groups({Group("Odd", 0, 6)})},
      {"name without its NUL", unterminated},
      {"negative count", negative},
      {"more than 100 user groups", tooMany},
  };
  for (const Case& c : cases) {
    ResetGroupTable();
    folder.WriteFile("grs.dat", c.bytes);
    EXPECT_EQ(Outcome(LoadGroups(groupBuffer)), "grs.dat Is Damaged") << c.what;
    // "Fine" is a good record placed before a bad one. The count staying at 28 shows that nothing
    // is added until the whole file has passed.
    EXPECT_EQ(groupTable.count, 28) << c.what;
  }
  // Only the low byte of a stored nature counts.
  ResetGroupTable();
  // 0x0104 is 260, far above the limit of 5, but its low byte is 4 and that is what the table
  // receives.
  folder.WriteFile("grs.dat", Groups({Group("High", 0, 0x0104)}));
  EXPECT_EQ(Outcome(LoadGroups(groupBuffer)), "whole");
  EXPECT_EQ(groupTable.nature[28], 4);
}

TEST_F(ChartFiles, DamagedAccountsFilesAreRefusedWhole) {
  std::vector<AccountRecord> builtIn = {Account("Cash", 23, "0"), Account("P&L A/C", 0, "0")};
  // Appends one record to the two built-in ones, so the record under test is the third, at offset
  // 2 + 2 * 66 = 134.
  auto with = [&](AccountRecord extra) {
    std::vector<AccountRecord> records = builtIn;
    records.push_back(extra);
    return EncodeAccountsFile(records);
  };
  std::vector<uint8_t> unterminated = with(Account("Bank", 22, "5"));
  // The opening slot is the last 22 bytes of the record, here 178 to 199, the end of the file.
  // Filling it leaves no NUL.
  for (std::size_t i = 0; i < 22; ++i) unterminated[2 + 2 * 66 + 44 + i] = '9';
  std::vector<uint8_t> tooMany = EncodeAccountsFile(builtIn);
  // The count is stored low byte first: 4001 is 0x0FA1, so 0xA1 and then 0x0F.
  tooMany[0] = static_cast<uint8_t>(4001 & 0xFF);
  tooMany[1] = static_cast<uint8_t>(4001 >> 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Group 128 is the first index past a table of 128, and 1e999 is beyond what a double can hold.
  const Case cases[] = {
      {"group beyond the table", with(Account("Bank", 128, "5"))},
      {"negative group", with(Account("Bank", -2, "5"))},
      {"opening without its NUL", unterminated},
      {"opening too large", with(Account("Bank", 22, "1e999"))},
      {"count beyond capacity", tooMany},
  };
  for (const Case& c : cases) {
    ResetAccountTable();
    openings.fill(3);
    folder.WriteFile("acf.dat", c.bytes);
    EXPECT_EQ(Outcome(LoadAccounts(accountRecord, openings)), "acf.dat Is Damaged") << c.what;
    EXPECT_EQ(accountTable.count, 2) << c.what;
    // The good "Cash" record comes first and carries "0", so a 3 left here shows that a refused
    // file changes no opening on its way to the bad record.
    EXPECT_EQ(openings[0], 3.0) << c.what;
  }
}

TEST(OpeningText, FormsAndReadings) {
  struct Case {
    double value;
    const char* text;
  };
  // Each value must give exactly this text, and the text must read back as the very same double.
  for (const Case& c : {Case{-12.5, "-12.5"}, Case{0, "0"}, Case{1234567.89, "1234567.89"}, Case{1e16, "1e+16"},
                        Case{0.00001, "1e-05"}, Case{0.1, "0.1"}}) {
    EXPECT_EQ(FormatOpeningText(c.value), c.text);
    EXPECT_EQ(ParseOpeningText(c.text), c.value) << c.text;
  }
  struct Reading {
    const char* text;
    double value;
  };
  // Leading blanks are skipped and the longest decimal number at the start is taken, 0 if there is
  // none. Unlike strtod, "0x10" stops after the 0 and "inf" is no number. An exponent without
  // digits is dropped, so "12e" is 12.
  for (const Reading& r : {Reading{"  -7.25xyz", -7.25}, Reading{"abc", 0}, Reading{"", 0}, Reading{"0x10", 0},
                           Reading{"inf", 0}, Reading{"12e", 12}, Reading{"+3.", 3}, Reading{".5", 0.5}}) {
    EXPECT_EQ(ParseOpeningText(r.text), r.value) << r.text;
  }
}

TEST(NameExists, FindsAnyCaseUnlessSkipped) {
  ResetAccountTable();
  // The last argument is the index to leave out, so that an entry can be compared with the others
  // but not with itself; -1 leaves out none. Whole names are compared: "Cas" does not find "Cash".
  EXPECT_EQ(NameExists(accountTable.names.data(), accountTable.count, "cash", -1), 1);
  EXPECT_EQ(NameExists(accountTable.names.data(), accountTable.count, "cash", 0), 0);
  EXPECT_EQ(NameExists(accountTable.names.data(), accountTable.count, "Cas", -1), 0);
  EXPECT_EQ(NameExists(groupTable.names.data(), groupTable.count, "SUNDRY DEBTORS", -1), 1);
}

TEST(AddGroup, RefusesThe129thGroupAndCutsLongNames) {
  ResetGroupTable();
  const std::string longName(60, 'G');
  // Adds 100 groups, indexes 28 to 127, under one and the same name: AddGroup does not refuse
  // duplicates.
  for (int i = groupTable.count; i < kGroupCapacity; ++i) ASSERT_TRUE(AddGroup(longName.c_str(), 0, kAsset));
  EXPECT_FALSE(AddGroup("One Too Many", 0, kAsset));
  EXPECT_EQ(groupTable.count, kGroupCapacity);
  // 41 characters are what the 42-byte name slot of the file holds beside its NUL.
  EXPECT_EQ(groupTable.names[127].size(), 41u);
  ResetGroupTable();
  EXPECT_EQ(groupTable.count, 28);
}

}  // namespace
