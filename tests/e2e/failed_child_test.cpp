// A child that refuses its job ends with status 1 and leaves the books as
// they were: the entries, the narration counters and the company's files
// byte for byte, so acctmain can report the failure and go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/byte_codec.h"
#include "entries/entry_line.h"
#include "tests/e2e/books.h"
#include "tests/support/reply_reader.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace e2e {
namespace {

class FailedChild : public Books {
 protected:
  void SetUp() override {
    Books::SetUp();
    drive.MakeFolder("BK");
  }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive / CompanyFolder(company)))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(FailedChild, RefusedPostingChangesNoFile) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  const int32_t id = VoucherIdOfDayBookRow(1);
  ASSERT_GT(id, 0);
  struct Case {
    const char* what;
    int16_t command;
    int account;
  };
  // kAccountCount is one past the chart's last account; 8191 is the
  // largest number the line's account field holds.
  const Case cases[] = {
      {"new voucher, account past the chart", 11, kAccountCount},
      {"new voucher, largest account number", 11, 8191},
      {"voucher rewritten in place", 12, kAccountCount},
      {"voucher replaced", 13, kAccountCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteWriter request;
    if (c.command != 11) request.I32(id);
    // The bad account is on the second line, behind a good one.
    WriteVoucherLines(request, {Debit(kCash, 50), Credit(c.account, 50)}, fixture::Date(1, 9, 2003), 6, "Refused");
    if (c.command == 11) request.TextSlot(standardNarration.c_str(), 200);
    const auto files = CompanyFiles();
    const auto listing = Listing();
    drive.WriteFile(CompanyFolder(company) + "/prsc", request.Data());
    fixture::ProgramRun run = RunVobkAsIs(c.command);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("account " + std::to_string(c.account)), std::string::npos) << run.output;
    EXPECT_EQ(CompanyFiles(), files);
    EXPECT_EQ(CompanyReply(), request.Data()) << "a refused request gets no reply";
    EXPECT_EQ(Listing(), listing);
  }
  // The counters did not move: the next voucher screen goes on from 105.
  EXPECT_EQ(Narration(), "Bill No 106 of the day");
}

TEST_F(FailedChild, DamagedBackupRestoresNothing) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  ASSERT_EQ(RunFima(CompanyFolder(company), 2, BackUpRequest(company, "C:\\BK\\WHOLE.BAK")).status, 0)
      << lastRun.output;
  const std::vector<uint8_t> whole = drive.ReadFile("BK/WHOLE.BAK");
  ASSERT_GT(whole.size(), 1000u);

  // The books move on after the backup, so a restore would show.
  Post(fixture::Date(1, 9, 2003), {Debit(kCash, 10), Credit(kSales, 10)});

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> cutInAccounts(whole.begin(), whole.begin() + 894 + 66 * 3 + 20);
  std::vector<uint8_t> countTooLarge = whole;
  countTooLarge[892] = 0xA0;  // the account count: far more than the file holds
  countTooLarge[893] = 0x0F;
  std::vector<uint8_t> negativeGroups = whole;
  const std::size_t groupCount = 894 + 66 * kAccountCount;
  negativeGroups[groupCount] = 0xFF;
  negativeGroups[groupCount + 1] = 0xFF;
  const Case cases[] = {
      {"cut inside the accounts", cutInAccounts},
      {"account count beyond the file", countTooLarge},
      {"negative group count", negativeGroups},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive.WriteFile("BK/DAMAGED.BAK", c.bytes);
    const auto files = CompanyFiles();
    const auto listing = Listing();
    fixture::ProgramRun run = RunFima(CompanyFolder(company), 4, RestoreRequest("C:\\BK\\DAMAGED.BAK"));
    EXPECT_EQ(run.status, 1) << run.output;
    fixture::ReplyReader reply(Reply(CompanyFolder(company)));
    EXPECT_EQ(reply.U8(), 0);  // no folder made
    reply.Skip(52 + 12);
    EXPECT_NE(reply.Text(40), "Company Restored Successfully!!!");
    EXPECT_EQ(CompanyFiles(), files);
    EXPECT_EQ(Listing(), listing);
  }
  // The books still answer as before.
  DayBook day = RunDayBook();
  ASSERT_EQ(day.n, 4);
  EXPECT_EQ(day.rows[3].number, "6");
}

TEST_F(FailedChild, BooksBeginCannotPassAPostedVoucher) {
  ASSERT_NO_FATAL_FAILURE(BuildBooks());
  // The company record altered to begin its books after vobk's first
  // voucher (10-5-2003): fima finds the voucher and stores nothing.
  CompanyRecord altered = record;
  SetSlotText(altered.booksBegin, "01-08-2003");
  SetSlotText(altered.address, "New Road");
  const std::vector<uint8_t> request = CompanySaveRequest(altered, company, 0);
  const auto files = CompanyFiles();
  fixture::ProgramRun run = RunFima(kData, 7, request);
  EXPECT_EQ(run.status, 1) << run.output;
  fixture::ReplyReader reply(Reply(kData));
  EXPECT_EQ(reply.U8(), 1);
  EXPECT_EQ(reply.Text(80), "Error: Entry Exists Earlier As On 10-5-2003");
  EXPECT_EQ(CompanyFiles(), files);

  // That voucher deleted through the ledger (May 2003 of "Purchases"),
  // the next one in file order blocks the date; its own date is accepted.
  ByteWriter pick;
  pick.I16(0);
  pick.I16(1);
  pick.I16(kPurchases);
  ASSERT_EQ(RunVobk(7, pick.Data()).status, 0) << lastRun.output;
  const int32_t id = fixture::ReplyReader(CompanyReply()).I32();
  EXPECT_EQ(id, 0);
  ByteWriter erase;
  erase.I16(0);
  erase.I32(id);
  ASSERT_EQ(RunVobk(5, erase.Data()).status, 0) << lastRun.output;
  run = RunFima(kData, 7, request);
  EXPECT_EQ(run.status, 1) << run.output;
  fixture::ReplyReader second(Reply(kData));
  EXPECT_EQ(second.U8(), 1);
  EXPECT_EQ(second.Text(80), "Error: Entry Exists Earlier As On 20-7-2003");
  SetSlotText(altered.booksBegin, "20-07-2003");
  run = RunFima(kData, 7, CompanySaveRequest(altered, company, 0));
  EXPECT_EQ(run.status, 0) << run.output;
  fixture::ReplyReader third(Reply(kData));
  EXPECT_EQ(third.U8(), 0);
  EXPECT_EQ(third.Text(80), "Company Altered Successfully!!!");
  EXPECT_EQ(drive.ReadFile(CompanyFolder(company) + "/cole.dat"), EncodeCompanyRecord(altered));
}

}  // namespace
}  // namespace e2e
