// Command 7: a company record stored on creation and alteration, and the
// books-begin date refused when it would pass a live voucher line.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/company_record.h"
#include "entries/entry_record.h"
#include "tests/fima/installation.h"

using namespace common;
using namespace entries;

namespace fimatest {
namespace {

// Each test writes the files it needs, runs command 7 from the data folder and checks both the
// reply and what is left on the drive.
class CompanySave : public Installation {
 protected:
  // Lays out the request in the order the command reads it: the encoded record, the company number
  // in 16 bits, one byte that is 1 to create and 0 to alter, and the home folder in a slot of 90
  // bytes. The byte is not limited to 0 and 1 here, so that a test can send a bad one.
  static std::vector<uint8_t> Request(const CompanyRecord& record, int16_t number, uint8_t create,
                                      const std::string& home = kHome) {
    ByteWriter out;
    EncodeCompanyRecord(out, record);
    out.I16(number);
    out.U8(create);
    out.TextSlot(home.c_str(), 90);
    return out.Data();
  }
  static CompanyRecord Record(const char* name, const char* booksBegin) {
    CompanyRecord record = CompanyRecord::Create();
    SetSlotText(record.name, name);
    SetSlotText(record.booksBegin, booksBegin);
    return record;
  }
  // Entries, each dated and live or deleted.
  void WriteEntries(int company, const std::vector<std::pair<PackedDate, bool>>& entries) const {
    // The records lie end to end with no header, so the first starts at byte 0 and the order of
    // `entries` is the order in the file. The file is replaced as a whole on each call.
    std::vector<uint8_t> bytes;
    for (const auto& [date, deleted] : entries) {
      EntryRecord record{};
      EntryRecord::Create(&record);
      record.date = date;
      record.flags = deleted ? kEntryDeleted : 0;
      record.amount = 10;
      record.voucherNumber = 1;
      uint8_t raw[kEntryRecordSize];
      EncodeEntryRecord(record, raw);
      bytes.insert(bytes.end(), raw, raw + kEntryRecordSize);
    }
    drive.WriteFile(Company(company) + "/ensif.dat", bytes);
  }
  struct Reply7 {
    uint8_t error;
    std::string message;
  };
  Reply7 Answer() const {
    // The reply is read from the data folder, where the program ran, not from the company's
    // folder. Byte 0 is the error flag and the message fills the 80 bytes from offset 1.
    std::vector<uint8_t> reply = Reply(kData);
    return {reply[0], TextAt(reply, 1, 80)};
  }
};

TEST_F(CompanySave, CreatesTheFolderAndTheRecord) {
  CompanyRecord record = Record("New Co", "01-04-2003");
  fixture::ProgramRun run = Run(kData, 7, Request(record, 5, 1));
  ASSERT_EQ(run.status, 0) << run.output;
  Reply7 reply = Answer();
  EXPECT_EQ(reply.error, 0);
  EXPECT_EQ(reply.message, "Company Created Successfully!!!");
  EXPECT_EQ(File(Company(5) + "/cole.dat"), EncodeCompanyRecord(record));
  // Nothing else is made.
  EXPECT_FALSE(drive.Exists(Company(5) + "/acf.dat"));
  EXPECT_FALSE(drive.Exists(Company(5) + "/ensif.dat"));
}

TEST_F(CompanySave, CreatingOverAnExistingFolderFails) {
  drive.MakeFolder(Company(5));
  // The folder holds vouchers but no "cole.dat", so the checks below show both that no record was
  // added and that the old file kept its bytes.
  drive.WriteText(Company(5) + "/ensif.dat", "old");
  fixture::ProgramRun run = Run(kData, 7, Request(Record("New Co", "01-04-2003"), 5, 1));
  EXPECT_EQ(run.status, 1);
  Reply7 reply = Answer();
  EXPECT_EQ(reply.error, 1);
  // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves open
  // the reason that follows it.
  EXPECT_EQ(reply.message.rfind("Dir Creation Error : ", 0), 0u) << reply.message;
  EXPECT_FALSE(drive.Exists(Company(5) + "/cole.dat"));
  EXPECT_EQ(Text(Company(5) + "/ensif.dat"), "old");
}

TEST_F(CompanySave, AlteringWithoutEntriesKeepsALongerFilesTail) {
  MakeCompany(2);
  std::vector<uint8_t> longer = File(Company(2) + "/cole.dat");
  // Three bytes past the record's end stand for a tail that the alteration must carry over: the
  // new record replaces only the front of the file.
  longer.insert(longer.end(), {1, 2, 3});
  drive.WriteFile(Company(2) + "/cole.dat", longer);
  CompanyRecord record = Record("Renamed", "01-04-2004");
  fixture::ProgramRun run = Run(kData, 7, Request(record, 2, 0));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Answer().message, "Company Altered Successfully!!!");
  std::vector<uint8_t> expected = EncodeCompanyRecord(record);
  expected.insert(expected.end(), {1, 2, 3});
  EXPECT_EQ(File(Company(2) + "/cole.dat"), expected);
}

TEST_F(CompanySave, BooksBeginAgainstLiveEntries) {
  struct Case {
    const char* what;
    std::vector<std::pair<PackedDate, bool>> entries;
    const char* booksBegin;
    const char* message;  // nullptr: stored
  };
  // The members are given as year, day, month: {2004, 10, 5} is 10 May 2004, which the message
  // writes as 10-5-2004.
  const PackedDate may10{2004, 10, 5}, june3{2004, 3, 6}, april1{2004, 1, 4};
  // The second case fixes the search order. The deleted line of 1 April is passed over, then 3
  // June is found to be before 15 June and is reported, although 10 May further on is earlier
  // still. The message names the first live line in the way, not the earliest one.
  const Case cases[] = {
      {"first record is earlier",
       {{may10, false}, {june3, false}},
       "01-06-2004",
       "Error: Entry Exists Earlier As On 10-5-2004"},
      {"first live one in file order",
       {{april1, true}, {june3, false}, {may10, false}},
       "15-06-2004",
       "Error: Entry Exists Earlier As On 3-6-2004"},
      {"a deleted earlier line does not block", {{april1, true}, {june3, false}}, "01-05-2004", nullptr},
      {"the same day is accepted", {{june3, false}}, "03-06-2004", nullptr},
  };
  for (const Case& c : cases) {
    // The cases share one drive, and a stored case changes "cole.dat", so the company is written
    // afresh before `before` is read.
    MakeCompany(2);
    WriteEntries(2, c.entries);
    std::vector<uint8_t> before = File(Company(2) + "/cole.dat");
    CompanyRecord record = Record("Test Traders", c.booksBegin);
    fixture::ProgramRun run = Run(kData, 7, Request(record, 2, 0));
    Reply7 reply = Answer();
    if (c.message) {
      EXPECT_EQ(run.status, 1) << c.what;
      EXPECT_EQ(reply.error, 1) << c.what;
      EXPECT_EQ(reply.message, c.message) << c.what;
      EXPECT_EQ(File(Company(2) + "/cole.dat"), before) << c.what;
    } else {
      EXPECT_EQ(run.status, 0) << c.what;
      EXPECT_EQ(reply.message, "Company Altered Successfully!!!") << c.what;
      EXPECT_EQ(File(Company(2) + "/cole.dat"), EncodeCompanyRecord(record)) << c.what;
    }
  }
}

// The books-begin check reads the vouchers as they were before a change
// that a crash cut short: the rewrite moved the only voucher from 10 May
// to 3 June, and the undo brings 10 May back before 1 June is checked.
TEST_F(CompanySave, BooksBeginIsCheckedAfterAnUnfinishedChangeIsUndone) {
  const PackedDate may10{2004, 10, 5}, june3{2004, 3, 6};
  MakeCompany(2);
  WriteEntries(2, {{may10, false}});
  const std::vector<uint8_t> entries = File(Company(2) + "/ensif.dat");
  // Written only to obtain the bytes of the June voucher; the May file is put back below, because
  // CutARewriteShort takes the bytes for its journal from the file as it stands.
  WriteEntries(2, {{june3, false}});
  const std::vector<uint8_t> moved = File(Company(2) + "/ensif.dat");
  drive.WriteFile(Company(2) + "/ensif.dat", entries);
  // The 0 is a byte offset, that of the first record. Afterwards the entries file holds June and
  // the journal holds May.
  CutARewriteShort(2, 0, moved);
  const std::vector<uint8_t> before = File(Company(2) + "/cole.dat");
  fixture::ProgramRun run = Run(kData, 7, Request(Record("Test Traders", "01-06-2004"), 2, 0));
  EXPECT_EQ(run.status, 1);
  // Without the undo the voucher would be dated 3 June, after 1 June, and the alteration would be
  // accepted.
  EXPECT_EQ(Answer().message, "Error: Entry Exists Earlier As On 10-5-2004");
  EXPECT_EQ(File(Company(2) + "/cole.dat"), before);
  // The undo lasts even though the command itself is refused: the May bytes are back in the file
  // and the journal is gone, so it cannot be applied a second time.
  EXPECT_EQ(File(Company(2) + "/ensif.dat"), entries);
  EXPECT_FALSE(drive.Exists(Company(2) + "/" + kEntriesJournalName));
}

TEST_F(CompanySave, BadRequestsChangeNothing) {
  MakeCompany(2);
  std::vector<uint8_t> before = File(Company(2) + "/cole.dat");
  std::vector<uint8_t> full = Request(Record("X", "01-04-2003"), 2, 0);
  // Ends the request after 900 bytes; the full request has to be at least that long for the
  // iterator to be valid.
  std::vector<uint8_t> cut(full.begin(), full.begin() + 900);
  std::vector<uint8_t> badFlag = Request(Record("X", "01-04-2003"), 2, 7);
  std::vector<uint8_t> badDate = Request(Record("X", "1-4-03"), 2, 0);
  CompanyRecord crowded = Record("X", "01-04-2003");
  crowded.userCount = 21;  // the record has slots for 20
  std::vector<uint8_t> tooManyUsers = Request(crowded, 2, 0);
  crowded.userCount = -1;
  std::vector<uint8_t> negativeUsers = Request(crowded, 2, 0);
  for (const std::vector<uint8_t>& request : {cut, badFlag, badDate, tooManyUsers, negativeUsers}) {
    fixture::ProgramRun run = Run(kData, 7, request);
    EXPECT_EQ(run.status, 1);
    // Request and reply share one exchange file, so finding the request there unchanged means that
    // no reply was written. The refusals over the books-begin date differ: they do answer, with a
    // flag and a message.
    EXPECT_EQ(Reply(kData), request);
    EXPECT_EQ(File(Company(2) + "/cole.dat"), before);
  }
}

TEST_F(CompanySave, TwentyUsersAreStoredAndAKilledRewritesLeftoversGo) {
  MakeCompany(2);
  // Temporaries that a killed rewrite of "cole.dat" left behind; a look-alike
  // of another name stays.
  drive.WriteText(Company(2) + "/.cole.dat.Ab3xZ9", "half a record");
  // Leftovers are matched without regard to letter case, and an empty one counts too.
  drive.WriteText(Company(2) + "/.COLE.DAT.000000", "");
  drive.WriteText(Company(2) + "/.acf.dat.Ab3xZ9", "not ours to clear here");
  CompanyRecord record = Record("Full House", "01-04-2003");
  // The highest count accepted; 21 is refused in the test above.
  record.userCount = 20;
  fixture::ProgramRun run = Run(kData, 7, Request(record, 2, 0));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(File(Company(2) + "/cole.dat"), EncodeCompanyRecord(record));
  EXPECT_FALSE(drive.Exists(Company(2) + "/.cole.dat.Ab3xZ9"));
  EXPECT_FALSE(drive.Exists(Company(2) + "/.COLE.DAT.000000"));
  EXPECT_TRUE(drive.Exists(Company(2) + "/.acf.dat.Ab3xZ9"));
}

}  // namespace
}  // namespace fimatest
