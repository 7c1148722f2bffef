// The fixture library's data files, read back with the system's own codecs.
#include <gtest/gtest.h>

#include "common/chart_files.h"
#include "common/company_record.h"
#include "common/file_names.h"
#include "tests/support/company_folder.h"

using namespace common;
using namespace entries;

namespace {

// Groups, accounts and the company record are written by the fixture and decoded by the program's
// own code, so the fixture cannot drift from the real formats.
TEST(FixtureFiles, ChartAndCompanyFilesReadBack) {
  fixture::CompanyFolder folder;
  folder.WriteGroups({{"Branch Offices", 1, kLiability}, {"Staff Loans", 28, kAsset}});
  // The built-in accounts go in front: one account given here makes three in the file, with "Cash"
  // at 0 and "Sales" at 2.
  folder.WriteAccounts(fixture::WithBuiltInAccounts({{"Sales", 27, "-1500.5"}}));
  CompanyRecord company = CompanyRecord::Create();
  SetSlotText(company.name, "Test Traders");
  folder.WriteCompany(company);

  const Result<ChartRecords<GroupRecord>> groupsFile = DecodeGroupsFile(folder.ReadFile("grs.dat"));
  // A chart file that ends early can still decode with a mark, so success alone would not prove
  // that all records were read.
  ASSERT_TRUE(groupsFile && !groupsFile->cutShort);
  const std::vector<GroupRecord>& groups = groupsFile->records;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_STREQ(groups[1].name, "Staff Loans");
  EXPECT_EQ(groups[1].parent, 28);
  const Result<ChartRecords<AccountRecord>> accountsFile = DecodeAccountsFile(folder.ReadFile("acf.dat"));
  ASSERT_TRUE(accountsFile && !accountsFile->cutShort);
  const std::vector<AccountRecord>& accounts = accountsFile->records;
  ASSERT_EQ(accounts.size(), 3u);
  EXPECT_STREQ(accounts[0].name, "Cash");
  EXPECT_STREQ(accounts[2].opening, "-1500.5");
  EXPECT_EQ(folder.ReadFile("cole.dat"), EncodeCompanyRecord(company));
}

TEST(FixtureFiles, EntriesFromAVoucherTable) {
  fixture::CompanyFolder folder;
  // Each line gives credit or debit, account and amount. The trailing true marks the second
  // voucher as deleted.
  std::vector<fixture::VoucherSpec> vouchers = {
      {fixture::Date(1, 5, 2003), 1, {{false, 3, 10}, {true, 0, 10}}},
      {fixture::Date(2, 5, 2003), 2, {{false, 4, 5}}, true},
  };
  folder.WriteEntries(vouchers);
  std::vector<EntryRecord> records = fixture::DecodeEntriesFile(folder.Entries());
  ASSERT_EQ(records.size(), 3u);
  // A voucher's lines are chained by the flag for more records, so it is set on the first of two
  // lines and absent on the last. The account number sits in the upper bits, and account 0 leaves
  // only the credit flag.
  EXPECT_EQ(records[0].flags, kEntryMoreRecords | 3 << kEntryAccountShift);
  EXPECT_EQ(records[1].flags, kEntryCredit);
  EXPECT_EQ(records[2].flags, kEntryDeleted | 4 << kEntryAccountShift);
  // The second voucher starts after two records of 44 bytes, at 88.
  EXPECT_EQ(fixture::VoucherOffsets(vouchers), (std::vector<int32_t>{0, 88}));
}

}  // namespace
