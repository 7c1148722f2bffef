// fima's backup (command 2) killed at every write point, inside every write
// and at random moments: the destination is then missing or whole, never a
// part that blocks the name, and the next backup to that name works and
// leaves no temporary behind.
#include <gtest/gtest.h>

#include "common/company_record.h"
#include "entries/entry_record.h"
#include "tests/crash/crash_fixture.h"

using namespace common;
using namespace entries;

namespace crashtest {
namespace {

class BackupCrash : public CrashFixture {
 protected:
  void SetUp() override {
    CrashFixture::SetUp();
    CompanyRecord record = CompanyRecord::Create();
    SetSlotText(record.name, "Old Traders");
    SetSlotText(record.booksBegin, "01-04-2003");
    drive.MakeFolder(Company(3));
    drive.WriteFile(Company(3) + "/cole.dat", EncodeCompanyRecord(record));
    std::vector<uint8_t> entries;
    for (uint32_t voucher = 1; voucher <= 40; ++voucher) {
      EntryRecord line{};
      EntryRecord::Create(&line);
      line.date = {2004, 5, 6};
      line.amount = voucher;
      line.voucherNumber = voucher;
      uint8_t raw[kEntryRecordSize];
      EncodeEntryRecord(line, raw);
      entries.insert(entries.end(), raw, raw + kEntryRecordSize);
    }
    drive.WriteFile(Company(3) + "/ensif.dat", entries);
    // The backup an untouched run writes (the same day: the same bytes).
    Prepare();
    fixture::ProgramRun run = RunFima(Company(3));
    ASSERT_EQ(run.status, 0) << run.errors;
    whole_ = drive.ReadFile("BK/kill.bak");
  }
  static std::vector<uint8_t> Request() {
    ByteWriter out;
    out.I16(3);
    out.TextSlot(kHome, 80);
    out.TextSlot("C:\\BK\\kill.bak", 80);
    return out.Data();
  }
  Launch Prepare() const {
    std::filesystem::remove_all(drive / "BK");
    drive.MakeFolder("BK");
    WriteRun(Company(3), 2, Request());
    return FimaIn(Company(3));
  }
  void Check(const std::string& what) {
    Files now = FolderFiles("BK");
    const bool there = now.count("kill.bak");
    if (there) {
      EXPECT_TRUE(now["kill.bak"] == whole_) << what << ": a part of the backup under its name";
    }
    WriteRun(Company(3), 2, Request());
    fixture::ProgramRun next = RunFima(Company(3));
    std::string message = TextAt(drive.ReadFile(Company(3) + "/prsc"), 0, 60);
    if (there) {
      EXPECT_EQ(message, "Error Destination File Exists") << what;
    } else {
      EXPECT_EQ(next.status, 0) << what;
      EXPECT_EQ(message, "Company Backed Successfully") << what;
    }
    Files after = FolderFiles("BK");
    const Files expected = {{"kill.bak", whole_}};
    EXPECT_TRUE(after == expected) << what << ": the backup folder holds " << Names(after);
  }

  std::vector<uint8_t> whole_;
};

TEST_F(BackupCrash, DestinationIsMissingOrWhole) {
  KillEverywhere(
      "backup", [&] { return Prepare(); }, [&](const std::string& what) { Check(what); });
}

}  // namespace
}  // namespace crashtest
