/*
 * Turns short test descriptions of groups, accounts, vouchers and the run header into the files of
 * a company folder. Specs become records, the program's encoders turn the records into bytes, and
 * the Write methods store these under the names in fileNameTable. The byte-level writers take
 * their input unchecked, which lets a test store a damaged file by the same route.
 */
#include "tests/support/company_folder.h"

#include "common/chart_files.h"
#include "common/file_names.h"

using namespace common;

namespace fixture {

std::vector<AccountSpec> WithBuiltInAccounts(std::vector<AccountSpec> accounts) {
  // The built-in pair takes indexes 0 and 1, so the caller's first account has index 2.
  std::vector<AccountSpec> all = {{"Cash", 23, "0"}, {"P&L A/C", 0, "0"}};
  all.insert(all.end(), accounts.begin(), accounts.end());
  return all;
}

// Plain fields are copied over, while the two texts go through setters that take their length as
// well.
GlbFile MakeGlbFile(const GlbContents& contents) {
  GlbFile glb;
  glb.periodStart = contents.periodStart;
  glb.periodEnd = contents.periodEnd;
  glb.currentDate = contents.currentDate;
  glb.commandCode = contents.commandCode;
  glb.accountNames = contents.accountNames;
  glb.SetBooksBegin(contents.booksBegin.c_str(), contents.booksBegin.size());
  glb.SetCompanyName(contents.companyName.c_str(), contents.companyName.size());
  return glb;
}

void CompanyFolder::WriteGlbFile(const GlbFile& glb) const { WriteFile(fileNameTable[kGlbFile], EncodeGlbFile(glb)); }

// Reply reads this same file, so until a child rewrites it the request comes back.
void CompanyFolder::WriteRequest(const std::vector<uint8_t>& request) const {
  WriteFile(fileNameTable[kExchangeFile], request);
}

void CompanyFolder::WriteEntries(const std::vector<VoucherSpec>& vouchers) const {
  WriteFile(fileNameTable[kEntriesFile], EntriesFileBytes(vouchers));
}

void CompanyFolder::WriteGroupsFile(const std::vector<uint8_t>& bytes) const {
  WriteFile(fileNameTable[kGroupsFile], bytes);
}

void CompanyFolder::WriteAccountsFile(const std::vector<uint8_t>& bytes) const {
  WriteFile(fileNameTable[kAccountsFile], bytes);
}

void CompanyFolder::WriteCompanyFile(const std::vector<uint8_t>& bytes) const {
  WriteFile(fileNameTable[kCompanyFile], bytes);
}

std::vector<uint8_t> GroupsFileBytes(const std::vector<GroupSpec>& groups) {
  std::vector<GroupRecord> records;
  for (const GroupSpec& g : groups) {
    GroupRecord record;
    SetSlotText(record.name, g.name.c_str());
    // The specs hold plain ints for easy writing in tests; the record keeps 16 bits, so values
    // must fit in int16_t.
    record.parent = static_cast<int16_t>(g.parent);
    record.nature = static_cast<int16_t>(g.nature);
    records.push_back(record);
  }
  return EncodeGroupsFile(records);
}

// Encodes just the accounts given. Cash and P&L A/C are not added here, so a list that needs them
// goes through WithBuiltInAccounts first.
std::vector<uint8_t> AccountsFileBytes(const std::vector<AccountSpec>& accounts) {
  std::vector<AccountRecord> records;
  for (const AccountSpec& a : accounts) {
    AccountRecord record;
    record.group = static_cast<int16_t>(a.group);
    SetSlotText(record.name, a.name.c_str());
    // The opening balance is stored as text, "0" by default, not as a number.
    SetSlotText(record.opening, a.opening.c_str());
    records.push_back(record);
  }
  return EncodeAccountsFile(records);
}

void CompanyFolder::WriteGroups(const std::vector<GroupSpec>& groups) const {
  WriteGroupsFile(GroupsFileBytes(groups));
}

void CompanyFolder::WriteAccounts(const std::vector<AccountSpec>& accounts) const {
  WriteAccountsFile(AccountsFileBytes(accounts));
}

void CompanyFolder::WriteCompany(const CompanyRecord& company) const { WriteCompanyFile(EncodeCompanyRecord(company)); }

std::vector<uint8_t> CompanyFolder::Reply() const { return ReadFile(fileNameTable[kExchangeFile]); }
std::vector<uint8_t> CompanyFolder::Entries() const { return ReadFile(fileNameTable[kEntriesFile]); }

}  // namespace fixture
