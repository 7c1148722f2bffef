// Commands 2, 3 and 4: a company backed up, inspected and restored byte for
// byte, and every bad backup refused with the company's files unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "common/chart_files.h"
#include "entries/entry_record.h"
#include "tests/fima/installation.h"
#include "tests/support/file_size_limit.h"

using namespace common;
using namespace entries;

namespace fimatest {
namespace {

// Drives fima as a separate program: each helper writes a request, runs one command and decodes
// the fixed layout of the reply. MakeFullCompany sets live, the entries a backup is expected to
// hold, and lastRun keeps the outcome of the latest run.
class Backup : public Installation {
 protected:
  // The files whose bytes the tests compare. The first four are restored from a backup; ab01.dat
  // is not part of one and must come through a restore as it was.
  static constexpr const char* kFiles[] = {"cole.dat", "acf.dat", "grs.dat", "ensif.dat", "ab01.dat"};

  void SetUp() override {
    Installation::SetUp();
    drive.MakeFolder("BK");
  }

  // One encoded record that is a whole voucher by itself: its flags have no further-record bit and
  // name account 0. Tests that need a chain or another account set those bits in bytes 27 and 28
  // afterwards.
  static std::vector<uint8_t> Entry(uint32_t voucher, bool deleted, uint8_t fill) {
    EntryRecord record{};
    EntryRecord::Create(&record);
    std::memset(record.text, fill, sizeof record.text - 1);
    record.flags = deleted ? kEntryDeleted : 0;
    record.date = {2004, 1, 5};
    record.amount = voucher * 1.5;
    record.voucherNumber = voucher;
    std::vector<uint8_t> raw(kEntryRecordSize);
    EncodeEntryRecord(record, raw.data());
    return raw;
  }
  // Company 3 with every file; the entries hold one deleted voucher.
  std::vector<uint8_t> live;
  // Writes three accounts, one group and three entries of 44 bytes, of which voucher 2 is deleted,
  // so live ends up as 88 bytes. Another call rewrites the company's files and starts live afresh,
  // also when it is for another company.
  void MakeFullCompany(int number = 3) {
    CompanyRecord record = MakeCompany(number);
    SetSlotText(record.address, "12 Main Road");
    drive.WriteFile(Company(number) + "/cole.dat", EncodeCompanyRecord(record));
    std::vector<AccountRecord> accounts(3);
    const char* names[] = {"Cash", "P&L A/C", "Bank"};
    for (int i = 0; i < 3; ++i) {
      SetSlotText(accounts[i].name, names[i]);
      SetSlotText(accounts[i].opening, i == 2 ? "-12.5" : "0");
    }
    accounts[0].group = 23;
    accounts[2].group = 22;
    drive.WriteFile(Company(number) + "/acf.dat", EncodeAccountsFile(accounts));
    GroupRecord group;
    SetSlotText(group.name, "Branches");
    group.parent = 6;
    drive.WriteFile(Company(number) + "/grs.dat", EncodeGroupsFile({group}));
    std::vector<uint8_t> entries;
    live.clear();
    for (const auto& [voucher, deleted] : std::vector<std::pair<uint32_t, bool>>{{1, false}, {2, true}, {3, false}}) {
      std::vector<uint8_t> raw = Entry(voucher, deleted, static_cast<uint8_t>('a' + voucher));
      entries.insert(entries.end(), raw.begin(), raw.end());
      if (!deleted) live.insert(live.end(), raw.begin(), raw.end());
    }
    drive.WriteFile(Company(number) + "/ensif.dat", entries);
    drive.WriteText(Company(number) + "/ab01.dat", "counters");
  }
  // A missing file gets no key, so comparing two maps also notices a file that appeared or
  // vanished. A folder that bears one of the names is left out too, and shows only in Listing.
  std::map<std::string, std::vector<uint8_t>> Files(int number = 3) const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kFiles)
      if (std::filesystem::is_regular_file(drive / (Company(number) + "/" + name)))
        files[name] = File(Company(number) + "/" + name);
    return files;
  }
  // Names that start with a dot are left out, so a test that cares about a hidden temporary has to
  // ask for it by name. Sorting is needed because a directory is read in no fixed order.
  std::vector<std::string> Listing(int number = 3) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive / Company(number)))
      if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Command 2 from the company folder.
  std::string BackUp(const std::string& destination, int16_t number = 3, int from = 0,
                     const std::string& script = {}) const {
    // The request is the company number in two bytes followed by two text slots of 80, the home
    // folder first and the destination second, 162 bytes in all. The program reads by position, so
    // the order matters.
    ByteWriter out;
    out.I16(number);
    out.TextSlot(kHome, 80);
    out.TextSlot(destination.c_str(), 80);
    // A from of 0 means the command runs in the folder of the company being backed up. Another
    // value allows asking for a company that has no folder to run in.
    const std::string folder = Company(from ? from : number);
    lastRun = Run(folder, 2, out.Data(), script);
    return TextAt(Reply(folder), 0, 60);
  }
  struct Inspection {
    uint8_t error;
    int16_t number;
    std::string message, tip;
  };
  Inspection Inspect(const std::string& source, int16_t current = 3) const {
    ByteWriter out;
    out.TextSlot(source.c_str(), 80);
    out.I16(current);
    lastRun = Run(Company(current), 3, out.Data());
    std::vector<uint8_t> reply = Reply(Company(current));
    // The reply holds the error byte at 0, the number at 1 with its low byte first, the message at
    // 3 and the tip at 3 + 80 = 83.
    return {reply[0], static_cast<int16_t>(reply[1] | reply[2] << 8), TextAt(reply, 3, 80), TextAt(reply, 83, 80)};
  }
  struct Restoration {
    uint8_t newFolder;
    std::string name, booksBegin, message;
  };
  // Runs from the data folder unless told otherwise, since the company's own folder may not exist
  // before a restore.
  Restoration Restore(const std::string& source, const std::string& from = kData) const {
    ByteWriter out;
    out.TextSlot(kHome, 80);
    out.TextSlot(source.c_str(), 80);
    lastRun = Run(from, 4, out.Data());
    std::vector<uint8_t> reply = Reply(from);
    // The reply holds the new-folder flag at 0, 52 characters of name at 1, 12 of date at 53 and
    // 40 of message at 65, each slot starting where the one before it ends.
    return {reply[0], TextAt(reply, 1, 52), TextAt(reply, 53, 12), TextAt(reply, 65, 40)};
  }
  // Mutable because the const helpers set it. Every run replaces it, so the status has to be
  // checked before the next helper is called.
  mutable fixture::ProgramRun lastRun;

  // Company 3's entries file made larger than a file may grow under
  // FileSizeLimit; the entries it holds.
  std::vector<uint8_t> MakeLargeEntriesFile() const {
    std::vector<uint8_t> entries;
    // 60000 records of 44 bytes make 2,640,000 bytes. live is not updated, so tests compare with
    // the returned bytes.
    for (uint32_t v = 0; v < 60000; ++v) {
      std::vector<uint8_t> raw = Entry(v, false, 'q');
      entries.insert(entries.end(), raw.begin(), raw.end());
    }
    drive.WriteFile(Company(3) + "/ensif.dat", entries);
    return entries;
  }
};

using fixture::FileSizeLimit;

TEST_F(Backup, RoundTripByteForByte) {
  MakeFullCompany();
  auto before = Files();
  EXPECT_EQ(BackUp("C:\\BK\\full.bak", 3, 0, "time 2024-02-09 10:00:00\n"), "Company Backed Successfully");
  EXPECT_EQ(lastRun.status, 0);
  std::vector<uint8_t> backup = File("BK/full.bak");
  // The fixed part is 8 bytes of header, 884 of company record and 2 each for the account and
  // group counts: 896. Three accounts of 66, one group of 46 and two live entries of 44 bring it
  // to 1228.
  ASSERT_EQ(backup.size(), 896u + 3 * 66 + 46 + live.size());
  // Two bytes mark the format and the company number follows at byte 2; other tests change these
  // bytes to forge a backup.
  EXPECT_EQ(backup[0], 0x9F);
  EXPECT_EQ(backup[1], 0xAC);
  EXPECT_EQ(backup[2], 3);
  Inspection inspection = Inspect("C:\\BK\\full.bak");
  EXPECT_EQ(lastRun.status, 0);
  EXPECT_EQ(inspection.error, 0);
  EXPECT_EQ(inspection.number, 3);
  // The date is the one the script gave to the backup run, with day and month not padded by zeros,
  // unlike the books-begin date in the restore's reply.
  EXPECT_EQ(inspection.message, "Restore To Test Traders(3) Backed On 9-2-2024");
  EXPECT_EQ(inspection.tip, "Tip:- If You Are Not Sure,Firstly Take A Backup At This Point And Than Restore");

  // The company changes after the backup; the restore brings it back.
  drive.WriteText(Company(3) + "/cole.dat", std::string(884, 'z'));
  std::filesystem::remove(drive / (Company(3) + "/acf.dat"));
  drive.WriteText(Company(3) + "/grs.dat", "xx");
  drive.WriteText(Company(3) + "/ab01.dat", "newer counters");
  Restoration restored = Restore("C:\\BK\\full.bak");
  EXPECT_EQ(lastRun.status, 0);
  EXPECT_EQ(restored.message, "Company Restored Successfully!!!");
  EXPECT_EQ(restored.newFolder, 0);
  EXPECT_EQ(restored.name, "Test Traders");
  EXPECT_EQ(restored.booksBegin, "01-04-2003");
  auto after = Files();
  EXPECT_EQ(after["cole.dat"], before["cole.dat"]);
  EXPECT_EQ(after["acf.dat"], before["acf.dat"]);
  EXPECT_EQ(after["grs.dat"], before["grs.dat"]);
  EXPECT_EQ(after["ensif.dat"], live);  // deleted vouchers are left out
  EXPECT_EQ(Text(Company(3) + "/ab01.dat"), "newer counters");
  // The full listing also shows that the restore left no staged file behind under a visible name.
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"ab01.dat", "acf.dat", "cole.dat", "ensif.dat", "glbdat", "grs.dat", "prsc"}));
}

TEST_F(Backup, CompanyWithoutChartOrEntries) {
  MakeCompany(3);
  EXPECT_EQ(BackUp("C:\\BK\\bare.bak"), "Company Backed Successfully");
  // 896 bytes is the fixed part alone: both counts are zero and no entries follow.
  EXPECT_EQ(File("BK/bare.bak").size(), 896u);
  EXPECT_EQ(Restore("C:\\BK\\bare.bak").message, "Company Restored Successfully!!!");
  EXPECT_EQ(File(Company(3) + "/ensif.dat").size(), 0u);
  // The company had no accounts file, yet the restore writes one that holds just a count of zero
  // in two bytes.
  EXPECT_EQ(File(Company(3) + "/acf.dat"), (std::vector<uint8_t>{0, 0}));
}

// Deleted vouchers are dropped one by one, so a file of nothing else gives the same size of backup
// as a company without entries.
TEST_F(Backup, OnlyDeletedVouchersGiveABackupWithoutEntries) {
  MakeCompany(3);
  std::vector<uint8_t> entries;
  for (uint32_t voucher : {1u, 2u}) {
    std::vector<uint8_t> raw = Entry(voucher, true, 'd');
    entries.insert(entries.end(), raw.begin(), raw.end());
  }
  drive.WriteFile(Company(3) + "/ensif.dat", entries);
  EXPECT_EQ(BackUp("C:\\BK\\deleted.bak"), "Company Backed Successfully");
  EXPECT_EQ(File("BK/deleted.bak").size(), 896u);
  EXPECT_EQ(Restore("C:\\BK\\deleted.bak").message, "Company Restored Successfully!!!");
  EXPECT_EQ(File(Company(3) + "/ensif.dat").size(), 0u);
}

TEST_F(Backup, DescriptionTakesTwentyTwoCharactersOfTheName) {
  MakeCompany(3, "Northern Star Wholesale Traders");
  ASSERT_EQ(BackUp("C:\\BK\\long.bak", 3, 0, "time 2005-11-03 09:30:00\n"), "Company Backed Successfully");
  Inspection inspection = Inspect("C:\\BK\\long.bak");
  EXPECT_EQ(inspection.error, 0);
  // The cut counts characters and not words: "Northern Star " is 14, and 8 more end inside the
  // third word.
  EXPECT_EQ(inspection.message, "Restore To Northern Star Wholesal(3) Backed On 3-11-2005");
}

TEST_F(Backup, DestinationRules) {
  MakeFullCompany();
  EXPECT_EQ(BackUp("C:\\BK\\twice.bak"), "Company Backed Successfully");
  std::vector<uint8_t> first = File("BK/twice.bak");
  EXPECT_EQ(BackUp("C:\\BK\\twice.bak"), "Error Destination File Exists");
  EXPECT_EQ(lastRun.status, 1);
  EXPECT_EQ(File("BK/twice.bak"), first);
  // A plain name lands in the company folder.
  EXPECT_EQ(BackUp("plain.bak"), "Company Backed Successfully");
  // The same company gives the same bytes wherever the backup is written, so the first one serves
  // as the expected content.
  EXPECT_EQ(File(Company(3) + "/plain.bak"), first);
  // Never one of the system's own files, even one not there yet.
  for (const char* own :
       {"C:\\BK\\grs.dat", "main.ppk", "C:\\BK\\PRSC", "C:\\P\\data\\data3\\ab01.dat", "C:\\BK\\srt23"}) {
    // Some of these names exist in the company folder and others nowhere. The state is taken anew
    // for each name, and the wording of the refusal is left open; what counts is the failure and
    // the untouched files.
    auto before = Files();
    std::string message = BackUp(own);
    EXPECT_NE(message, "Company Backed Successfully") << own;
    EXPECT_EQ(lastRun.status, 1) << own;
    EXPECT_EQ(Files(), before) << own;
  }
  EXPECT_FALSE(drive.Exists("BK/grs.dat"));
  // Company 8 has no folder, so the command is run from company 3's and the answer carries the
  // system's own text for a missing path.
  EXPECT_EQ(BackUp("C:\\BK\\x.bak", 8, 3), "Error No such file or directory");
}

TEST_F(Backup, FullDiskLeavesNoPartialFile) {
  MakeFullCompany();
  MakeLargeEntriesFile();
  std::string message;
  {
    // The limit holds until the closing brace, so the checks that follow run without it.
    FileSizeLimit full;
    message = BackUp("C:\\BK\\big.bak");
  }
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves open the reason that follows it.
  EXPECT_EQ(message.rfind("Error Backup Not Written - ", 0), 0u) << message;
  EXPECT_EQ(lastRun.status, 1);
  EXPECT_FALSE(drive.Exists("BK/big.bak"));
}

TEST_F(Backup, InspectionRefusals) {
  MakeFullCompany(3);
  MakeFullCompany(4);
  ASSERT_EQ(BackUp("C:\\BK\\four.bak", 4), "Company Backed Successfully");
  std::vector<uint8_t> backup = File("BK/four.bak");
  drive.WriteFile("BK/cut.bak", std::vector<uint8_t>(backup.begin(), backup.end() - 10));
  drive.WriteText("BK/foreign.bak", "PK\x03\x04 not ours at all");
  std::vector<uint8_t> three = backup;
  // Byte 2 is the low byte of the company number. With 3 there the backup passes the check for the
  // current company, and the cut at 500, inside the company record, is what gets reported.
  three[2] = 3;
  drive.WriteFile("BK/cut3.bak", std::vector<uint8_t>(three.begin(), three.begin() + 500));
  struct Case {
    const char* source;
    int16_t number;
    const char* message;
  };
  // A number of -1 means the reply's number is not compared, as no usable header was read. The
  // other two refusals still report the number found in the backup.
  const Case cases[] = {
      {"C:\\BK\\none.bak", -1, "Can Not Open Source File For Input"},
      {"C:\\BK\\foreign.bak", -1, "File Is Not In The Right Format!!. Error - Not Generated With Orvanta"},
      {"C:\\BK\\four.bak", 4, "Error: Not Backup Of Current Company"},
      {"C:\\BK\\cut3.bak", 3, "Error: Backup File Is Damaged Or Cut Short"},
  };
  for (const Case& c : cases) {
    Inspection inspection = Inspect(c.source, 3);
    EXPECT_EQ(lastRun.status, 1) << c.source;
    EXPECT_EQ(inspection.error, 1) << c.source;
    if (c.number >= 0) {
      EXPECT_EQ(inspection.number, c.number) << c.source;
    }
    EXPECT_EQ(inspection.message, c.message) << c.source;
    EXPECT_EQ(inspection.tip.rfind("Tip:- ", 0), 0u);
  }
}

TEST_F(Backup, BadBackupsChangeNoCompanyFile) {
  MakeFullCompany();
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  std::vector<uint8_t> good = File("BK/good.bak");
  // Replaces bytes at an offset and keeps the length, so a case fails for the altered value and
  // not for a changed size.
  auto changed = [&](std::size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> copy = good;
    std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
    return copy;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // The account count stands after the header and record, at 8 + 884 = 892. The group count comes
  // behind the accounts, at 894 + 3 * 66 = 1092.
  const std::size_t accounts = 892, groups = 894 + 3 * 66;
  // Values have the low byte first: A1 0F is 4001, FF FF is -1 and FE FF is -2. A count of 9 is
  // plausible in itself but has only three account records behind it. The cut at 400 falls inside
  // the company record, which ends at 892, and the one at 1000 inside the accounts, which end at
  // 1092.
  const Case cases[] = {
      {"wrong magic", changed(0, {0x9F, 0xAD}), "File Is Not In The Right Format!!"},
      {"cut inside the record", std::vector<uint8_t>(good.begin(), good.begin() + 400),
       "Backup File Is Damaged Or Cut Short"},
      {"cut inside the accounts", std::vector<uint8_t>(good.begin(), good.begin() + 1000),
       "Backup File Is Damaged Or Cut Short"},
      {"cut inside an entry", std::vector<uint8_t>(good.begin(), good.end() - 1),
       "Backup File Is Damaged Or Cut Short"},
      {"account count beyond capacity", changed(accounts, {0xA1, 0x0F}), "Backup File Is Damaged Or Cut Short"},
      {"account count larger than its records", changed(accounts, {9, 0}), "Backup File Is Damaged Or Cut Short"},
      {"group count negative", changed(groups, {0xFF, 0xFF}), "Backup File Is Damaged Or Cut Short"},
      {"group parent beyond the chart", changed(groups + 2 + 42, {90, 0}), "Backup File Is Damaged Or Cut Short"},
      {"negative company number", changed(2, {0xFE, 0xFF}), "Backup File Is Damaged Or Cut Short"},
      {"company number 0", changed(2, {0, 0}), "Backup File Is Damaged Or Cut Short"},
  };
  // Taken once before the loop: no refused backup may change anything, so all cases are held
  // against the same state.
  auto before = Files();
  auto listing = Listing();
  for (const Case& c : cases) {
    drive.WriteFile("BK/bad.bak", c.bytes);
    Restoration restored = Restore("C:\\BK\\bad.bak");
    EXPECT_EQ(lastRun.status, 1) << c.what;
    EXPECT_EQ(restored.message, c.message) << c.what;
    EXPECT_EQ(restored.name, "No Company Selected") << c.what;
    EXPECT_EQ(Files(), before) << c.what;
    EXPECT_EQ(Listing(), listing) << c.what;
  }
  EXPECT_EQ(Restore("C:\\BK\\none.bak").message, "Can Not Open Source File For Input");
}

TEST_F(Backup, RestoreThatFailsMidwayLeavesTheOldFiles) {
  MakeFullCompany();
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  const std::string folder = Company(3);
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;
  };
  // The cases run in order on the same company, and the second clears away the folder that the
  // first put in place of ensif.dat. Each also gives cole.dat new text, so a restore that had
  // already replaced it before failing would be noticed.
  const Case cases[] = {
      {"the entries file, written last, cannot be replaced",
       [&] {
         std::filesystem::remove(drive / (folder + "/ensif.dat"));
         drive.MakeFolder(folder + "/ensif.dat");
         drive.WriteText(folder + "/cole.dat", std::string(884, 'n'));
       },
       "Entries File Can't Be Opened For Output"},
      // A folder inside the company folder cannot be carried over: the
      // restore is refused rather than lose it.
      {"the folder holds a folder",
       [&] {
         std::filesystem::remove_all(drive / (folder + "/ensif.dat"));
         drive.WriteText(folder + "/ensif.dat", "old entries");
         drive.WriteText(folder + "/cole.dat", std::string(884, 'm'));
         drive.MakeFolder(folder + "/notes");
         drive.WriteText(folder + "/notes/keep", "");
       },
       "Can Not Keep notes"},
  };
  for (const Case& c : cases) {
    c.spoil();
    // Taken after the spoiling, so the spoiled state is what must survive. In the first case
    // ensif.dat is a folder, which Files leaves out and Listing shows.
    auto before = Files();
    auto listing = Listing();
    Restoration restored = Restore("C:\\BK\\good.bak");
    EXPECT_EQ(lastRun.status, 1) << c.what;
    EXPECT_EQ(restored.message, c.message) << c.what;
    EXPECT_EQ(Files(), before) << c.what;
    EXPECT_EQ(Listing(), listing) << c.what;  // no staged or parked file left behind
    EXPECT_FALSE(drive.Exists(folder + ".rs~")) << c.what;
  }
}

TEST_F(Backup, FullDiskDuringARestoreIntoANewFolderTakesTheFolderAway) {
  MakeFullCompany();
  const std::vector<uint8_t> entries = MakeLargeEntriesFile();
  ASSERT_EQ(BackUp("C:\\BK\\big.bak"), "Company Backed Successfully");
  // With the folder gone the restore has to create it, and on failure it must remove it again, or
  // a company without usable files would stay behind.
  std::filesystem::remove_all(drive / Company(3));
  Restoration failed;
  {
    // The staged entries file cannot be written whole; the signal is
    // fima's to ignore.
    FileSizeLimit full(false);
    failed = Restore("C:\\BK\\big.bak");
  }
  EXPECT_EQ(lastRun.status, 1);
  // The reply says what failed: no room, not a file that would not open.
  EXPECT_EQ(failed.message, "Disk Full: ensif.dat Not Restored");
  EXPECT_EQ(failed.newFolder, 0);
  EXPECT_FALSE(drive.Exists(Company(3)));
  // With room again the restore makes the folder and says so, so that the
  // company is listed.
  Restoration restored = Restore("C:\\BK\\big.bak");
  EXPECT_EQ(lastRun.status, 0);
  EXPECT_EQ(restored.newFolder, 1);
  // Every entry in the large file is live, so the restored file equals the original in full.
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), entries);
}

TEST_F(Backup, RestoreIntoADeletedFolderMakesIt) {
  MakeFullCompany();
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  auto before = Files();
  std::filesystem::remove_all(drive / Company(3));
  // A relative source is taken from acctmain's current directory.
  drive.WriteFile(std::string(kData) + "/here.bak", File("BK/good.bak"));
  Restoration restored = Restore("here.bak");
  EXPECT_EQ(lastRun.status, 0);
  EXPECT_EQ(restored.newFolder, 1);
  EXPECT_EQ(restored.message, "Company Restored Successfully!!!");
  auto after = Files();
  EXPECT_EQ(after["cole.dat"], before["cole.dat"]);
  EXPECT_EQ(after["ensif.dat"], live);
}

// The same full disk as in FullDiskLeavesNoPartialFile, but with the signal not ignored
// beforehand. Unless fima ignores it itself, the run is killed before it can reply or remove its
// partial file.
TEST_F(Backup, FileSizeLimitIsReportedNotFatal) {
  MakeFullCompany();
  MakeLargeEntriesFile();
  std::string message;
  {
    FileSizeLimit full(false);
    message = BackUp("C:\\BK\\big.bak");
  }
  EXPECT_EQ(lastRun.status, 1);
  EXPECT_EQ(message.rfind("Error Backup Not Written - ", 0), 0u) << message;
  EXPECT_FALSE(drive.Exists("BK/big.bak"));
}

// A company whose files would give a backup that the restore refuses gets
// no backup at all, rather than one found useless when it is needed.
TEST_F(Backup, DamagedCompanyGetsNoBackup) {
  MakeFullCompany();  // three accounts
  std::vector<uint8_t> entries = File(Company(3) + "/ensif.dat");
  std::vector<uint8_t> stray = Entry(7, false, 's');
  // The accounts are numbered 0 to 2, so a line on account 5 points at nothing. The account is
  // held in the flags above the lowest bits, and 5 is small enough to fit in their low byte.
  stray[27] = static_cast<uint8_t>(5 << kEntryAccountShift);
  entries.insert(entries.end(), stray.begin(), stray.end());
  drive.WriteFile(Company(3) + "/ensif.dat", entries);
  EXPECT_EQ(BackUp("C:\\BK\\damaged.bak"), "Error Company Files Are Damaged");
  EXPECT_EQ(lastRun.status, 1);
  EXPECT_FALSE(drive.Exists("BK/damaged.bak"));
}

TEST_F(Backup, ABackupLeavesNoTemporaryAndClearsThoseOfAKilledOne) {
  MakeFullCompany();
  // A temporary is named with a dot, the destination's name, another dot and a random ending. Only
  // those made for the same destination are cleared; the other one may belong to a backup still
  // being written.
  drive.WriteText("BK/.new.bak.Zx81Qa", "half a backup");
  drive.WriteText("BK/.other.bak.Zx81Qa", "another backup's");
  ASSERT_EQ(BackUp("C:\\BK\\new.bak"), "Company Backed Successfully");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(drive / "BK"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".other.bak.Zx81Qa", "new.bak"}));
}

TEST_F(Backup, AVoucherCutOffAtTheEndOfTheEntriesStaysOut) {
  MakeFullCompany();
  // A crash while a two-line voucher was appended left its first line.
  std::vector<uint8_t> entries = File(Company(3) + "/ensif.dat");
  std::vector<uint8_t> first = Entry(4, false, 'h');
  // The record announces another, but the file ends here, so the voucher is incomplete and must be
  // left out although its one record is live.
  first[27] |= kEntryMoreRecords;
  entries.insert(entries.end(), first.begin(), first.end());
  drive.WriteFile(Company(3) + "/ensif.dat", entries);
  ASSERT_EQ(BackUp("C:\\BK\\cut.bak"), "Company Backed Successfully");
  // The same 1228 bytes as for the company without the cut voucher.
  EXPECT_EQ(File("BK/cut.bak").size(), 896u + 3 * 66 + 46 + live.size());
  EXPECT_EQ(Restore("C:\\BK\\cut.bak").message, "Company Restored Successfully!!!");
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), live);
}

// A crash in the middle of marking or filling a voucher leaves its records
// disagreeing; the first record decides, as for every reader of the file.
TEST_F(Backup, AHalfMarkedVoucherGoesInWholeOrStaysOutWhole) {
  MakeFullCompany();
  std::vector<uint8_t> entries = File(Company(3) + "/ensif.dat");
  // Builds one line of a voucher, with the deleted bit and the further-record bit chosen
  // separately so that a chain can disagree with itself.
  auto record = [](uint32_t voucher, bool deleted, bool more) {
    std::vector<uint8_t> raw = Entry(voucher, deleted, 'v');
    if (more) raw[27] |= kEntryMoreRecords;
    return raw;
  };
  // Voucher 7: first record live, its second already marked deleted.
  // Voucher 8: first record deleted, its second still live.
  for (const auto& raw :
       {record(7, false, true), record(7, true, false), record(8, true, true), record(8, false, false)})
    entries.insert(entries.end(), raw.begin(), raw.end());
  drive.WriteFile(Company(3) + "/ensif.dat", entries);
  ASSERT_EQ(BackUp("C:\\BK\\half.bak"), "Company Backed Successfully");
  EXPECT_EQ(Restore("C:\\BK\\half.bak").message, "Company Restored Successfully!!!");
  std::vector<uint8_t> expected = live;
  // Voucher 7 comes back with both records live, so the backup cleared the deleted bit of the
  // second one. Copying that record unchanged would put a deleted record into the backup, which
  // the restore refuses.
  for (const auto& raw : {record(7, false, true), record(7, false, false)})
    expected.insert(expected.end(), raw.begin(), raw.end());
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), expected);
}

// The backup takes the vouchers as they were before a change that a crash
// cut short, and the company's file is put back; a journal that does not
// fit is removed and said on the console, naming the company.
TEST_F(Backup, AnUnfinishedChangeIsUndoneBeforeTheBackup) {
  MakeFullCompany();
  const std::vector<uint8_t> entries = File(Company(3) + "/ensif.dat");
  // Offset 88 is the third record, voucher 3, which is live. A half-done rewrite there would reach
  // the backup if the journal were not applied first.
  CutARewriteShort(3, 88, Entry(9, false, 'z'));
  ASSERT_EQ(BackUp("C:\\BK\\undone.bak"), "Company Backed Successfully");
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), entries);
  EXPECT_FALSE(drive.Exists(Company(3) + "/" + kEntriesJournalName));
  const std::vector<uint8_t> backup = File("BK/undone.bak");
  // The entries are the last part of a backup, so its final 88 bytes must be the live ones from
  // before the change.
  EXPECT_TRUE(std::equal(live.begin(), live.end(), backup.end() - static_cast<std::ptrdiff_t>(live.size())));

  // Three bytes cannot be a journal of this file. It is removed and the backup goes ahead with the
  // entries as they stand.
  drive.WriteFile(Company(3) + "/" + kEntriesJournalName, {1, 2, 3});
  ASSERT_EQ(BackUp("C:\\BK\\unfit.bak"), "Company Backed Successfully");
  EXPECT_NE(lastRun.output.find("Unfinished Change Of Company 3 Could Not Be Undone: Removed"), std::string::npos)
      << lastRun.output;
  EXPECT_FALSE(drive.Exists(Company(3) + "/" + kEntriesJournalName));
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), entries);
}

// The journal belongs to the entries file the restore replaces: the
// restored folder has none, so nothing can undo it over the restored file.
TEST_F(Backup, ARestoreLeavesNoJournalOfTheOldEntries) {
  MakeFullCompany();
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  // The rewrite is cut short after the backup was made, so when the restore starts the folder
  // holds both a journal and a changed entries file.
  CutARewriteShort(3, 88, Entry(9, false, 'z'));
  Restoration restored = Restore("C:\\BK\\good.bak", Company(3));
  EXPECT_EQ(lastRun.status, 0) << lastRun.errors;
  EXPECT_EQ(restored.message, "Company Restored Successfully!!!");
  EXPECT_FALSE(drive.Exists(Company(3) + "/" + kEntriesJournalName));
  EXPECT_EQ(File(Company(3) + "/ensif.dat"), live);
}

// Backups that are whole files but hold what no backup writer makes.
TEST_F(Backup, RefusesWhatTheBackupWriterNeverWrites) {
  MakeFullCompany();  // three accounts
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  const std::vector<uint8_t> good = File("BK/good.bak");
  // Adds one whole record at the end, so the length still fits and only the flags can be the
  // reason for a refusal.
  auto withEntry = [&](uint16_t flags) {
    std::vector<uint8_t> copy = good, raw = Entry(9, false, 'x');
    raw[27] = static_cast<uint8_t>(flags);
    raw[28] = static_cast<uint8_t>(flags >> 8);
    copy.insert(copy.end(), raw.begin(), raw.end());
    return copy;
  };
  auto withUsers = [&](int16_t count) {
    std::vector<uint8_t> copy = good;
    // The user count is at bytes 881 and 882 of the company record, which starts behind the 8
    // bytes of header.
    copy[8 + 881] = static_cast<uint8_t>(count);
    copy[8 + 882] = static_cast<uint8_t>(count >> 8);
    return copy;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool restores;
  };
  // The limits are tried from both sides: with three accounts 2 is the last valid one and 3 the
  // first beyond, and 20 users pass where 21 do not.
  const Case cases[] = {
      // The first record of a two-line voucher, its second cut off at the
      // record boundary.
      {"a voucher cut at a record boundary", withEntry(kEntryMoreRecords), false},
      {"a deleted record", withEntry(kEntryDeleted), false},
      {"a line on an account beyond the backup's", withEntry(3 << kEntryAccountShift), false},
      {"21 users", withUsers(21), false},
      {"a negative user count", withUsers(-1), false},
      {"a line on the last account", withEntry(2 << kEntryAccountShift), true},
      {"20 users", withUsers(20), true},
  };
  for (const Case& c : cases) {
    // The company is rebuilt for each case, because an accepted backup replaces its files and the
    // next comparison needs a known start.
    MakeFullCompany();
    auto before = Files();
    drive.WriteFile("BK/case.bak", c.bytes);
    Inspection inspection = Inspect("C:\\BK\\case.bak");
    // Inspection and restore must agree: a backup that inspection accepts can be restored, and one
    // it refuses is refused by both.
    EXPECT_EQ(inspection.error, c.restores ? 0 : 1) << c.what;
    Restoration restored = Restore("C:\\BK\\case.bak");
    if (c.restores) {
      EXPECT_EQ(lastRun.status, 0) << c.what;
      EXPECT_EQ(restored.message, "Company Restored Successfully!!!") << c.what;
      continue;
    }
    EXPECT_EQ(inspection.message, "Error: Backup File Is Damaged Or Cut Short") << c.what;
    EXPECT_EQ(lastRun.status, 1) << c.what;
    EXPECT_EQ(restored.message, "Backup File Is Damaged Or Cut Short") << c.what;
    EXPECT_EQ(Files(), before) << c.what;
  }
}

// Run from the company folder, as acctmain runs it: the reply is read there,
// the files no backup holds stay, what a killed run left goes.
TEST_F(Backup, RestoreKeepsTheFoldersOtherFilesAndClearsLeftovers) {
  MakeFullCompany();
  ASSERT_EQ(BackUp("C:\\BK\\good.bak"), "Company Backed Successfully");
  auto before = Files();
  const std::string folder = Company(3);
  drive.WriteText(folder + "/cole.dat", std::string(884, 'z'));
  drive.WriteText(folder + "/ab01.dat", "newer counters");
  drive.WriteText(folder + "/notes.txt", "the user's own");
  // Leftovers of each kind: the hidden temporary of a rewrite, a staged file and a parked file of
  // an older restore, and a whole staging folder beside the company's. None may end up among the
  // restored files, while notes.txt must stay.
  drive.WriteText(folder + "/.cole.dat.Qw12er", "a killed rewrite's");
  drive.WriteText(folder + "/ensif.dat.rs~", "an older restore's");
  drive.WriteText(folder + "/acf.dat.ol~", "an older restore's");
  drive.MakeFolder(folder + ".rs~");
  drive.WriteText(folder + ".rs~/cole.dat", "a killed restore's");
  Restoration restored = Restore("C:\\BK\\good.bak", folder);
  EXPECT_EQ(lastRun.status, 0) << lastRun.errors;
  EXPECT_EQ(restored.message, "Company Restored Successfully!!!");
  EXPECT_EQ(restored.newFolder, 0);
  EXPECT_EQ(restored.name, "Test Traders");
  auto after = Files();
  EXPECT_EQ(after["cole.dat"], before["cole.dat"]);
  EXPECT_EQ(after["ensif.dat"], live);
  EXPECT_EQ(Text(folder + "/ab01.dat"), "newer counters");
  EXPECT_EQ(Text(folder + "/notes.txt"), "the user's own");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"ab01.dat", "acf.dat", "cole.dat", "ensif.dat", "glbdat", "grs.dat",
                                                 "notes.txt", "prsc"}));
  // Listing passes over names with a dot in front and looks only inside the company folder, so
  // these two leftovers are checked by name.
  EXPECT_FALSE(drive.Exists(folder + "/.cole.dat.Qw12er"));
  EXPECT_FALSE(drive.Exists(folder + ".rs~"));
}

}  // namespace
}  // namespace fimatest
