// fima's restore (command 4) killed at every write point and inside every
// write, and at random moments: the company folder then holds the old
// company or the restored one, whole, with no staged file in it, and the
// next restore works and clears what the killed one left beside it.
#include <gtest/gtest.h>

#include "common/account_record.h"
#include "common/chart_files.h"
#include "common/company_record.h"
#include "common/group_record.h"
#include "entries/entry_record.h"
#include "fima/backup_file.h"
#include "tests/crash/crash_fixture.h"

using namespace common;
using namespace entries;

namespace crashtest {
namespace {

std::vector<uint8_t> Entries(std::initializer_list<std::pair<uint32_t, int>> lines) {
  std::vector<uint8_t> bytes;
  for (auto [voucher, account] : lines) {
    EntryRecord record{};
    EntryRecord::Create(&record);
    record.flags = static_cast<uint16_t>(account << kEntryAccountShift);
    record.date = {2004, 5, 6};
    record.amount = 100.0 + voucher;
    record.voucherNumber = voucher;
    uint8_t raw[kEntryRecordSize];
    EncodeEntryRecord(record, raw);
    bytes.insert(bytes.end(), raw, raw + kEntryRecordSize);
  }
  return bytes;
}

CompanyRecord Record(const char* name) {
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.name, name);
  SetSlotText(record.booksBegin, "01-04-2003");
  return record;
}

std::vector<uint8_t> Accounts(std::initializer_list<const char*> names) {
  std::vector<AccountRecord> accounts;
  for (const char* name : names) {
    AccountRecord account;
    SetSlotText(account.name, name);
    SetSlotText(account.opening, "0");
    account.group = 23;
    accounts.push_back(account);
  }
  return EncodeAccountsFile(accounts);
}

std::vector<uint8_t> Groups(std::initializer_list<const char*> names) {
  std::vector<GroupRecord> groups;
  for (const char* name : names) {
    GroupRecord group;
    SetSlotText(group.name, name);
    group.parent = 6;
    groups.push_back(group);
  }
  return EncodeGroupsFile(groups);
}

class RestoreCrash : public CrashFixture {
 protected:
  void SetUp() override {
    CrashFixture::SetUp();
    old_ = {
        {"cole.dat", EncodeCompanyRecord(Record("Old Traders"))},
        {"acf.dat", Accounts({"Cash", "P&L A/C", "Bank"})},
        {"grs.dat", Groups({"Branches"})},
        {"ensif.dat", Entries({{1, 0}, {2, 2}})},
        // Files no backup holds: they stay whatever the restore does.
        {"ab01.dat", std::vector<uint8_t>(120, 7)},
        {"notes.txt", {'k', 'e', 'e', 'p'}},
    };
    fima::CompanyBackup backup;
    backup.header.companyNumber = 3;
    backup.header.year = 2026;
    backup.header.day = 27;
    backup.header.month = 12;
    backup.record = EncodeCompanyRecord(Record("Restored Traders"));
    backup.accounts = Accounts({"Cash", "P&L A/C", "Bank", "Sales Tax"});
    backup.groups = Groups({"Branches", "Depots"});
    backup.entries = Entries({{1, 0}, {2, 3}, {3, 1}, {4, 2}});
    drive.WriteFile("BK/new.bak", fima::EncodeCompanyBackup(backup));
    fromBackup_ = {
        {"cole.dat", backup.record},
        {"acf.dat", backup.accounts},
        {"grs.dat", backup.groups},
        {"ensif.dat", backup.entries},
    };
    restored_ = fromBackup_;
    restored_["ab01.dat"] = old_["ab01.dat"];
    restored_["notes.txt"] = old_["notes.txt"];
  }

  static std::vector<uint8_t> Request() {
    ByteWriter out;
    out.TextSlot(kHome, 80);
    out.TextSlot("C:\\BK\\new.bak", 80);
    return out.Data();
  }
  // The company as it was before the restore, and acctmain's run of command
  // 4 from its folder, with the exchange file there.
  Launch PrepareOldCompany() const {
    std::filesystem::remove_all(drive / Company(3));
    std::filesystem::remove_all(drive / (Company(3) + ".rs~"));
    drive.MakeFolder(Company(3));
    for (const auto& [name, bytes] : old_) drive.WriteFile(Company(3) + "/" + name, bytes);
    WriteRun(Company(3), 4, Request());
    return FimaIn(Company(3));
  }
  // A company whose folder was deleted: acctmain runs the restore from the
  // data folder.
  Launch PrepareDeletedCompany() const {
    std::filesystem::remove_all(drive / Company(3));
    std::filesystem::remove_all(drive / (Company(3) + ".rs~"));
    WriteRun("P/data", 4, Request());
    return FimaIn("P/data");
  }
  static Files WithRun(Files files) {
    files["glbdat"] = {};
    files["prsc"] = {};
    return files;
  }

  // After the kill the folder is one company, whole; the next restore makes it
  // the restored one and leaves nothing beside it.
  void CheckFolder(const std::string& what, const Files& before, const Files& after, const std::string& runFolder) {
    const Files now = FolderFiles(Company(3));
    EXPECT_TRUE(now == before || now == after) << what << ": the folder holds " << Names(now);
    WriteRun(runFolder, 4, Request());
    const bool made = !std::filesystem::exists(drive / Company(3));
    fixture::ProgramRun next = RunFima(runFolder);
    EXPECT_EQ(next.status, 0) << what << ": the next restore: " << next.errors;
    std::vector<uint8_t> reply = drive.ReadFile(runFolder + "/prsc");
    EXPECT_EQ(TextAt(reply, 65, 40), "Company Restored Successfully!!!") << what;
    EXPECT_EQ(reply[0], made ? 1 : 0) << what << ": the new-folder flag";
    const Files nextFiles = FolderFiles(Company(3));
    EXPECT_TRUE(nextFiles == after) << what << ": after the next restore the folder holds " << Names(nextFiles);
    EXPECT_FALSE(std::filesystem::exists(drive / (Company(3) + ".rs~"))) << what << ": the staged folder stays";
  }

  Files old_, fromBackup_, restored_;
};

TEST_F(RestoreCrash, OverTheOldCompany) {
  KillEverywhere(
      "restore over the old company", [&] { return PrepareOldCompany(); },
      [&](const std::string& what) { CheckFolder(what, WithRun(old_), WithRun(restored_), Company(3)); });
}

TEST_F(RestoreCrash, IntoADeletedFolder) {
  KillEverywhere(
      "restore into a deleted folder", [&] { return PrepareDeletedCompany(); },
      [&](const std::string& what) { CheckFolder(what, Files{}, fromBackup_, "P/data"); });
}

}  // namespace
}  // namespace crashtest
