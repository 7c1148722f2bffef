#pragma once
// A company folder for a child run: GLBFILE, the exchange file with a
// request, and the data files, in a fresh temporary folder.
#include <cstdint>
#include <string>
#include <vector>

#include "common/account_record.h"
#include "common/company_record.h"
#include "common/glbfile.h"
#include "common/group_record.h"
#include "tests/support/temp_folder.h"
#include "tests/support/voucher_table.h"

namespace fixture {

// A user group of "grs.dat" (index 28 on) and an account of "acf.dat".
struct GroupSpec {
  std::string name;
  int parent = 0;
  int nature = 0;
};
struct AccountSpec {
  std::string name;
  int group = 0;
  std::string opening = "0";
};
// "Cash" (group 23, "Cash-In-Hand") and "P&L A/C" (group 0) come first in every accounts file.
std::vector<AccountSpec> WithBuiltInAccounts(std::vector<AccountSpec> accounts);
// "grs.dat" and "acf.dat" as the chart's own writers lay them out.
std::vector<uint8_t> GroupsFileBytes(const std::vector<GroupSpec>& groups);
std::vector<uint8_t> AccountsFileBytes(const std::vector<AccountSpec>& accounts);

// The header of a run in an open company.
struct GlbContents {
  int16_t commandCode = 0;
  common::PackedDate periodStart = {2003, 1, 4};  // 1 April 2003
  common::PackedDate periodEnd = {2004, 31, 3};   // 31 March 2004
  common::PackedDate currentDate = {2003, 25, 12};
  std::vector<std::string> accountNames = {"Cash", "P&L A/C"};
  std::string booksBegin = "01-04-2003";
  std::string companyName = "Test Traders";
};
common::GlbFile MakeGlbFile(const GlbContents& contents);

class CompanyFolder : public TempFolder {
 public:
  CompanyFolder() : TempFolder("orvanta-company") {}

  void WriteGlbFile(const common::GlbFile& glb) const;
  void WriteGlbFile(const GlbContents& contents) const { WriteGlbFile(MakeGlbFile(contents)); }
  void WriteRequest(const std::vector<uint8_t>& request) const;
  void WriteEntries(const std::vector<VoucherSpec>& vouchers) const;
  // Data files as bytes (damaged ones too) or from their records.
  void WriteGroupsFile(const std::vector<uint8_t>& bytes) const;
  void WriteAccountsFile(const std::vector<uint8_t>& bytes) const;
  void WriteCompanyFile(const std::vector<uint8_t>& bytes) const;
  void WriteGroups(const std::vector<GroupSpec>& groups) const;
  void WriteAccounts(const std::vector<AccountSpec>& accounts) const;
  void WriteCompany(const common::CompanyRecord& company) const;

  std::vector<uint8_t> Reply() const;
  std::vector<uint8_t> Entries() const;
};

}  // namespace fixture
