// A backup taken by fima brings vobk's books back: vouchers modified and
// deleted after the backup are undone by the restore, and the day book
// and the trial balance are again those taken at the backup, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "entries/entry_line.h"
#include "entries/entry_record.h"
#include "tests/e2e/books.h"
#include "tests/support/caller.h"
#include "tests/support/reply_reader.h"
#include "tests/support/voucher_table.h"

using namespace common;
using namespace entries;

namespace e2e {
namespace {

class BackupRestore : public Books {
 protected:
  static constexpr const char* kBackup = "C:\\BK\\SUNRISE.BAK";

  void SetUp() override {
    Books::SetUp();
    drive.MakeFolder("BK");
  }

  std::string BackUp() {
    RunFima(CompanyFolder(company), 2, BackUpRequest(company, kBackup));
    fixture::ReplyReader in(Reply(CompanyFolder(company)));
    return in.Text(60);
  }
  struct Inspection {
    uint8_t error;
    int16_t number;
    std::string message;
  };
  Inspection Inspect() {
    ByteWriter request;
    request.TextSlot(kBackup, 80);
    request.I16(company);
    RunFima(CompanyFolder(company), 3, request.Data());
    fixture::ReplyReader in(Reply(CompanyFolder(company)));
    Inspection inspection;
    inspection.error = in.U8();
    inspection.number = in.I16();
    inspection.message = in.Text(80);
    return inspection;
  }
  struct Restoration {
    uint8_t newFolder;
    std::string name, booksBegin, message;
  };
  Restoration Restore() {
    RunFima(CompanyFolder(company), 4, RestoreRequest(kBackup));
    fixture::ReplyReader in(Reply(CompanyFolder(company)));
    Restoration restoration;
    restoration.newFolder = in.U8();
    restoration.name = in.Text(52);
    restoration.booksBegin = in.Text(12);
    restoration.message = in.Text(40);
    return restoration;
  }

  // The raw reply of a day book or a trial balance as acctmain receives it.
  std::vector<uint8_t> DayBookBytes(const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    EXPECT_EQ(RunVobk(3, {}).status, 0) << lastRun.output;
    return CompanyReply();
  }
  std::vector<uint8_t> TrialBalanceBytes(const fixture::Where& where = fixture::Where::current()) {
    fixture::CallerTrace callerTrace(where);
    EXPECT_EQ(RunReport(20).status, 0) << lastRun.output;
    return CompanyReply();
  }

  std::vector<uint8_t> VoucherRequest(int32_t id, const std::vector<Line>& lines) {
    ByteWriter request;
    request.I32(id);
    WriteVoucherLines(request, lines, fixture::Date(1, 9, 2003), 4, "Changed");
    return request.Data();
  }
};

TEST_F(BackupRestore, RestoreBringsBackTheBooksOfTheBackup) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());

  // A voucher deleted before the backup stays deleted; the backup leaves
  // its records out.
  const int32_t rent = VoucherIdOfDayBookRow(0);
  EXPECT_EQ(rent, 2 * kEntryRecordSize * 2);
  ByteWriter erase;
  erase.I16(0);
  erase.I32(rent);
  ASSERT_EQ(RunVobk(5, erase.Data()).status, 0) << lastRun.output;

  const std::vector<uint8_t> dayBook = DayBookBytes();
  const std::vector<uint8_t> trialBalance = TrialBalanceBytes();
  const std::vector<uint8_t> counters = drive.ReadFile(CompanyFolder(company) + "/ab01.dat");
  const std::vector<uint8_t> entries = drive.ReadFile(CompanyFolder(company) + "/ensif.dat");
  std::vector<uint8_t> liveEntries;
  for (std::size_t at = 0; at + kEntryRecordSize <= entries.size(); at += kEntryRecordSize)
    if (!(DecodeEntryRecord(entries.data() + at).flags & kEntryDeleted))
      liveEntries.insert(liveEntries.end(), entries.begin() + at, entries.begin() + at + kEntryRecordSize);
  ASSERT_EQ(liveEntries.size(), entries.size() - 2 * kEntryRecordSize);
  const auto files = CompanyFiles();

  ASSERT_EQ(BackUp(), "Company Backed Successfully");
  ASSERT_EQ(lastRun.status, 0) << lastRun.output;
  EXPECT_EQ(drive.ReadFile("BK/SUNRISE.BAK").size(), 896u + 66 * kAccountCount + 46 * 1 + liveEntries.size());

  // After the backup: voucher 4 gets a line more (command 13), then the
  // first voucher of the day goes (command 5).
  const int32_t receipt = VoucherIdOfDayBookRow(0);
  ASSERT_GE(receipt, 0);
  ASSERT_EQ(RunVobk(13, VoucherRequest(
                            receipt, {Debit(kCash, 300), Debit(kBank, 600), Debit(kRent, 100), Credit(kDebtor, 1000)}))
                .status,
            0)
      << lastRun.output;
  const int32_t first = VoucherIdOfDayBookRow(0);
  ByteWriter drop;
  drop.I16(0);
  drop.I32(first);
  ASSERT_EQ(RunVobk(5, drop.Data()).status, 0) << lastRun.output;
  DayBook changed = RunDayBook();
  ASSERT_EQ(changed.n, 1);
  EXPECT_EQ(changed.rows[0].number, "4");
  EXPECT_EQ(changed.rows[0].debit, "300");
  ASSERT_NE(TrialBalanceBytes(), trialBalance);

  // acctmain inspects the backup, then restores it.
  Inspection inspection = Inspect();
  EXPECT_EQ(lastRun.status, 0) << lastRun.output;
  EXPECT_EQ(inspection.error, 0);
  EXPECT_EQ(inspection.number, company);
  EXPECT_EQ(inspection.message.rfind("Restore To Sunrise Traders(" + std::to_string(company) + ") Backed On ", 0), 0u)
      << inspection.message;
  Restoration restored = Restore();
  EXPECT_EQ(lastRun.status, 0) << lastRun.output;
  EXPECT_EQ(restored.message, "Company Restored Successfully!!!");
  EXPECT_EQ(restored.newFolder, 0);
  EXPECT_EQ(restored.name, "Sunrise Traders");
  EXPECT_EQ(restored.booksBegin, "01-04-2003");

  // The books are those of the backup; the counters are vobk's and stay.
  auto after = CompanyFiles();
  EXPECT_EQ(after["cole.dat"], files.at("cole.dat"));
  EXPECT_EQ(after["acf.dat"], files.at("acf.dat"));
  EXPECT_EQ(after["grs.dat"], files.at("grs.dat"));
  EXPECT_EQ(after["ensif.dat"], liveEntries);
  EXPECT_EQ(after["ab01.dat"], counters);
  EXPECT_EQ(DayBookBytes(), dayBook);
  EXPECT_EQ(TrialBalanceBytes(), trialBalance);
  // Voucher ids of the restored file are fresh: the day book's first row
  // is now the voucher right behind voucher 2.
  EXPECT_EQ(VoucherIdOfDayBookRow(0), 2 * kEntryRecordSize * 2);
  for (const auto& entry : std::filesystem::directory_iterator(drive / CompanyFolder(company))) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find('~'), std::string::npos) << "left behind: " << name;
  }
}

TEST_F(BackupRestore, CompanyWhoseFolderWentComesBackOnTheList) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  const std::vector<uint8_t> dayBook = DayBookBytes();
  const std::vector<uint8_t> trialBalance = TrialBalanceBytes();
  ASSERT_EQ(BackUp(), "Company Backed Successfully");
  const std::vector<uint8_t> counters = drive.ReadFile(CompanyFolder(company) + "/ab01.dat");

  // The company's folder is lost; the next start drops it from the list.
  std::filesystem::remove_all(drive / CompanyFolder(company));
  ASSERT_EQ(RunFima(kData, 1, {}).status, 0) << lastRun.output;
  {
    fixture::ReplyReader in(Reply(kData));
    in.Skip(82);
    CompanyList list;
    ASSERT_TRUE(DecodeCompanyList(in, list));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.currentCompany, -1);
    drive.WriteFile(std::string(kData) + "/main.ppk", EncodeCompanyList(list));
  }

  // Restored from the data folder: the folder is made again and acctmain
  // puts the company back on its list from the reply.
  ASSERT_EQ(RunFima(kData, 4, RestoreRequest(kBackup)).status, 0) << lastRun.output;
  fixture::ReplyReader reply(Reply(kData));
  EXPECT_EQ(reply.U8(), 1);
  const std::string name = reply.Text(52);
  const std::string booksBegin = reply.Text(12);
  EXPECT_EQ(reply.Text(40), "Company Restored Successfully!!!");
  EXPECT_EQ(name, "Sunrise Traders");
  CompanyList list = CompanyList::Create();
  ASSERT_TRUE(list.Add(company, name.c_str(), booksBegin.c_str()));
  drive.WriteFile(std::string(kData) + "/main.ppk", EncodeCompanyList(list));
  ASSERT_EQ(RunFima(kData, 1, {}).status, 0) << lastRun.output;
  {
    fixture::ReplyReader in(Reply(kData));
    in.Skip(82);
    CompanyList kept;
    ASSERT_TRUE(DecodeCompanyList(in, kept));
    ASSERT_EQ(kept.count, 1);
    EXPECT_EQ(kept.numbers[0], company);
    EXPECT_EQ(SlotText(kept.booksBegin[0]), "01-04-2003");
  }

  // The counters were not in the backup: they start again.
  EXPECT_FALSE(drive.Exists(CompanyFolder(company) + "/ab01.dat"));
  EXPECT_EQ(DayBookBytes(), dayBook);
  EXPECT_EQ(TrialBalanceBytes(), trialBalance);
  EXPECT_EQ(Narration(), "Bill No 100 of the day");
  EXPECT_NE(drive.ReadFile(CompanyFolder(company) + "/ab01.dat"), counters);
}

TEST_F(BackupRestore, VoucherLoadedAndRewrittenAsTheModifyScreenDoes) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  const int32_t id = VoucherIdOfDayBookRow(1);
  ByteWriter load;
  load.I32(id);
  ASSERT_EQ(RunVobk(14, load.Data()).status, 0) << lastRun.output;
  const std::vector<uint8_t> loaded = CompanyReply();

  // The lines come back as posted; the amounts change, the count does not.
  std::vector<EntryLine> lines;
  for (std::size_t at = 0; at + kEntryLineSize <= loaded.size(); at += kEntryLineSize) {
    bool more = false;
    lines.push_back(DecodeEntryLine(loaded.data() + at, more));
    if (!more) break;
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Account(), kCash);
  EXPECT_EQ(lines[2].Account(), kDebtor);
  EXPECT_TRUE(lines[2].IsCredit());
  EXPECT_EQ(lines[0].voucherNumber, 4u);
  EXPECT_EQ(lines[0].date.day, 1);
  lines[0].amount = 450;
  lines[2].amount = 1050;
  ByteWriter rewrite;
  rewrite.I32(id);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    uint8_t bytes[kEntryLineSize];
    EncodeEntryLine(lines[i], i + 1 < lines.size(), bytes);
    rewrite.Bytes(bytes, sizeof bytes);
  }
  const std::size_t size = drive.ReadFile(CompanyFolder(company) + "/ensif.dat").size();
  ASSERT_EQ(RunVobk(12, rewrite.Data()).status, 0) << lastRun.output;
  EXPECT_EQ(drive.ReadFile(CompanyFolder(company) + "/ensif.dat").size(), size);

  DayBook day = RunDayBook();
  ASSERT_EQ(day.n, 3);
  EXPECT_EQ(day.rows[1].number, "4");
  EXPECT_EQ(day.rows[1].debit, "450");
  EXPECT_EQ(VoucherIdOfDayBookRow(1), id);
  ByteWriter again;
  again.I32(id);
  ASSERT_EQ(RunVobk(14, again.Data()).status, 0) << lastRun.output;
  const std::vector<uint8_t> reloaded = CompanyReply();
  ASSERT_GE(reloaded.size(), 3u * kEntryLineSize);
  bool more = false;
  EXPECT_EQ(DecodeEntryLine(reloaded.data() + 2 * kEntryLineSize, more).amount, 1050);
  EXPECT_FALSE(more);
}

}  // namespace
}  // namespace e2e
