// The company key panel while the main menu runs: the working date, the
// period, the settings, the calculator, backup and restore, adding and
// modifying users, shutting the company and the idle log-out.
#include <gtest/gtest.h>

#include <map>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/password_form.h"
#include "tests/acctmain/screens.h"
#include "tests/support/caller.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace {

using fixture::AcctmainRun;
using fixture::RetypeScript;

class CompanyKeyPanel : public acctmain_test::OneCompany {
 protected:
  CompanyRecord Record() const {
    const std::vector<uint8_t> bytes = drive.DataFile("data1/cole.dat");
    ByteReader in(bytes);
    return DecodeCompanyRecord(in);
  }
  CompanyList List(const fixture::Where& where = fixture::Where::current()) const {
    fixture::CallerTrace callerTrace(where);
    const Result<CompanyList> list = DecodeCompanyList(drive.DataFile("main.ppk"));
    EXPECT_TRUE(list) << list.Message();
    return list.ValueOr(CompanyList::Create());
  }
};

TEST_F(CompanyKeyPanel, F1RefusesADateOutsideThePeriodAndTakesOneInside) {
  const AcctmainRun run = RunOpen(
      "key F1\nwait 1\ntext 01-01-25\nkey Enter\nwait 1\nkey Enter\nwait 1\n"
      "key Esc\nwait 1\nkey F1\nwait 1\ntext 15-06-24\nkey Enter\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Error: Out Of Period"), 1);
  EXPECT_TRUE(run.Drew("Current Date: 15-6-2024"));
  EXPECT_FALSE(run.Drew("Current Date: 1-1-2025"));
}

TEST_F(CompanyKeyPanel, F5RefusesBadPeriodsAndTakesAGoodOne) {
  const std::string script = "key F5\nwait 1\n" + RetypeScript("31-03-24", 10) + "wait 1\nkey Enter\nwait 1\n" +
                             RetypeScript("01-05-24", 10) + "wait 1\n" + RetypeScript("01-05-24", 10) +
                             "wait 1\nkey Enter\nwait 1\n" + RetypeScript("01-05-32", 10) +
                             "wait 1\nkey Enter\nwait 1\n" + RetypeScript("30-04-25", 10) + "wait 2\n";
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Error: Start date less than books beginning date"), 1);
  EXPECT_EQ(run.Showed("Invalid Period"), 1);
  EXPECT_EQ(run.Showed("Period Too Large"), 1);
  // The balances of the new period came from vobk; the working date is its end.
  EXPECT_TRUE(run.Drew("Period: 1-5-2024 - 30-4-2025"));
  EXPECT_TRUE(run.Drew("Current Date: 30-4-2025"));
  // Commands 8 and 10 (and the report runs between them) at the opening and
  // for the new period, each ended well.
  int vobkRuns = 0;
  for (const std::string& child : run.ChildRuns()) {
    if (child.rfind("end vobk.dat", 0) != 0) continue;
    ++vobkRuns;
    EXPECT_EQ(child, "end vobk.dat 0");
  }
  EXPECT_GE(vobkRuns, 4);
}

// The longest period there is, seven years apart (01-01-2025 to
// 31-12-2032), is taken; its ledger has 96 months, all of which the screen
// shows without "Limit Of Maxyears".
TEST_F(CompanyKeyPanel, F5TakesTheLongestPeriodAndItsLedgerShowsEveryMonth) {
  const std::string script = "key F5\nwait 1\n" + RetypeScript("01-01-25", 10) + "wait 1\n" +
                             RetypeScript("31-12-32", 10) + "wait 2\n" +
                             "key d\nwait 1\nkey l\nwait 1\nkey Enter\nwait 2\nsnap ledger\n" +
                             "key Esc\nwait 1\nkey Esc\nwait 1\nkey b\nwait 1\n";
  const AcctmainRun run = RunOpen(script);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Period Too Large"), 0);
  EXPECT_TRUE(run.Drew("Period: 1-1-2025 - 31-12-2032"));
  EXPECT_TRUE(run.Drew("Current Date: 31-12-2032"));
  EXPECT_GE(run.Showed("Monthly Summary Of A/c Cash"), 1);
  EXPECT_EQ(run.Showed("Limit Of Maxyears"), 0);
}

TEST_F(CompanyKeyPanel, F8TakesWholeNumbersFromOneAndTheLogOutFollowsItsMinutes) {
  // A scale of 1.5 is refused and the form asked again; then the log-out
  // after one idle minute runs the game and leaves the company menu.
  std::string nextFields;
  for (int i = 0; i < 5; ++i) nextFields += "key Enter\nwait 1\n";
  const std::string script = "key F8\nwait 1\n" + RetypeScript("1", 2) + "wait 1\n" + RetypeScript("1.5", 1) +
                             "wait 1\n" + nextFields + "key y\nwait 1\nkey Enter\nwait 1\n" + "key Enter\nwait 1\n" +
                             RetypeScript("1", 3) + "wait 1\n" + nextFields + "key y\nwait 1\n" +
                             "wait 65\nwait 2\nsnap game\nkey Esc\nwait 2\n";
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + acctmain_test::SelectScript() + script + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Enter Whole Numbers From 1"), 1);
  EXPECT_NE(run.TextDump("game").find("Turn: "), std::string::npos) << run.TextDump("game");
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - No Company Selected"));
  // The log-out closed the company: the list remembers none, the quit came
  // from the company menu in the data folder (the company folder keeps the
  // header of its last run).
  EXPECT_EQ(List().currentCompany, -1);
  EXPECT_FALSE(drive.HasData("glbdat"));
  EXPECT_TRUE(drive.HasData("data1/glbdat"));
}

TEST_F(CompanyKeyPanel, F8KeepsTheNarrationAndTheAlarmForTheNextTime) {
  std::string toNarration;
  for (int i = 0; i < 5; ++i) toNarration += "key Enter\nwait 1\n";
  const std::string script = "key F8\nwait 1\n" + toNarration + "text Paid By Cash\nkey Enter\nwait 1\n" +
                             "text 0705\nkey Enter\nwait 1\nkey y\nwait 1\n" + "key F8\nwait 1\n" + toNarration +
                             "key Enter\nwait 1\nwait 1\nkey Esc\nwait 1\nkey y\nwait 1\n";
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  // Shown again as the settings screen writes them: the alarm as "%2u:%2u".
  EXPECT_GE(run.Showed("Paid By Cash"), 2);
  EXPECT_TRUE(run.Drew(" 7: 5"));
}

TEST_F(CompanyKeyPanel, AltCRunsTheCalculator) {
  const AcctmainRun run = RunOpen("key Alt+C\nwait 1\ntext 2+3*4\nkey Enter\nwait 1\nkey Esc\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("2+3*4 : 14"));
}

TEST_F(CompanyKeyPanel, F6BacksUpAndF7RestoresTheCompany) {
  const std::vector<uint8_t> record = drive.DataFile("data1/cole.dat");
  const std::string script =
      "key F6\nwait 1\n" + RetypeScript("c:\\sunrise.bak", 11) + "wait 1\nkey Enter\nwait 1\n" +
      "key F7\nwait 1\ntext c:\\sunrise.bak\nkey Enter\nwait 1\nkey y\nwait 1\nkey Enter\nwait 1\n"
      "text Asha\nkey Enter\ntext secret\nkey Enter\nwait 2\n";
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(drive.Exists("sunrise.bak"));
  // Header, record, and no chart files yet.
  EXPECT_EQ(drive.ReadFile("sunrise.bak").size(), 8 + kCompanyRecordSize + 2 + 2);
  // Restored and opened again after its log-in.
  EXPECT_EQ(run.Showed("Cmp - Sunrise Traders"), 2);
  EXPECT_EQ(drive.DataFile("data1/cole.dat"), record);
  EXPECT_EQ(List().currentCompany, 1);
  EXPECT_EQ(List().count, 1);
}

TEST_F(CompanyKeyPanel, ARestoredOlderBackupPutsItsNameAndBooksStartBackOnTheList) {
  const std::string backUp = "key F6\nwait 1\n" + RetypeScript("c:\\sunrise.bak", 11) + "wait 1\nkey Enter\nwait 1\n";
  ASSERT_EQ(RunOpen(backUp).status, 0);
  // Since the backup the company was renamed and its books start moved,
  // as an alteration leaves record and list.
  const std::vector<uint8_t> record = drive.DataFile("data1/cole.dat");
  ByteReader in(record);
  CompanyRecord altered = DecodeCompanyRecord(in);
  SetSlotText(altered.name, "Sunrise Trading");
  SetSlotText(altered.booksBegin, "01-05-2024");
  fixture::WriteHostFile(drive.Data("data1/cole.dat"), EncodeCompanyRecord(altered));
  CompanyList list = List();
  list.Update(0, "Sunrise Trading", "01-05-2024");
  fixture::WriteHostFile(drive.Data("main.ppk"), EncodeCompanyList(list));

  // The company left open by the quit opens again at the start.
  const AcctmainRun restored =
      drive.Run(fixture::LaterStartScript() + fixture::LogInScript("Asha", "secret") +
                "key F7\nwait 1\ntext c:\\sunrise.bak\nkey Enter\nwait 1\nkey y\nwait 1\nkey Enter\nwait 1\n" +
                fixture::LogInScript("Asha", "secret") + "wait 1\n" + fixture::QuitScript());
  ASSERT_EQ(restored.status, 0) << restored.output;
  EXPECT_EQ(restored.Showed("Company Restored Successfully!!!"), 1);
  EXPECT_EQ(SlotText(List().names[0]), "Sunrise Traders");
  EXPECT_EQ(SlotText(List().booksBegin[0]), "01-04-2024");
  EXPECT_EQ(List().count, 1);
  // The next start lists the books as they now are.
  const AcctmainRun later =
      drive.Run(fixture::LaterStartScript() + "key Esc\nwait 1\nkey y\nwait 1\nkey s\nwait 1\nkey Esc\nwait 1\n" +
                fixture::QuitScript());
  ASSERT_EQ(later.status, 0) << later.output;
  EXPECT_GE(later.Showed("Start From 01-04-2024"), 1);
  EXPECT_EQ(later.Showed("Start From 01-05-2024"), 0);
}

TEST_F(CompanyKeyPanel, ARestoreWithoutRoomSaysSoAndLeavesTheBooksAsTheyWere) {
  // An entries file larger than the disk's room under the limit below.
  std::vector<fixture::VoucherSpec> vouchers(30000);
  for (std::size_t i = 0; i < vouchers.size(); ++i) {
    vouchers[i].date = fixture::Date(15, 6, 2024);
    vouchers[i].number = static_cast<uint32_t>(i + 1);
    vouchers[i].lines = {{false, 0, 100}, {true, 1, 100}};
  }
  fixture::WriteHostFile(drive.Data("data1/ensif.dat"), fixture::EntriesFileBytes(vouchers));
  const std::string backUp = "key F6\nwait 1\n" + RetypeScript("c:\\big.bak", 11) + "wait 1\nkey Enter\nwait 1\n";
  ASSERT_EQ(RunOpen(backUp).status, 0);
  ASSERT_TRUE(drive.Exists("big.bak"));
  std::map<std::string, std::vector<uint8_t>> before;
  for (const char* file : {"cole.dat", "acf.dat", "grs.dat", "ensif.dat"})
    if (drive.HasData(std::string("data1/") + file)) before[file] = drive.DataFile(std::string("data1/") + file);
  AcctmainRun run;
  {
    fixture::FileSizeLimit full;
    run = drive.Run(
        fixture::LaterStartScript() + fixture::LogInScript("Asha", "secret") +
        "key F7\nwait 1\ntext c:\\big.bak\nkey Enter\nwait 1\nkey y\nwait 1\nsnap no_room\nkey Enter\nwait 1\n" +
        fixture::QuitScript());
  }
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Disk Full: ensif.dat Not Restored"), 1);
  EXPECT_EQ(run.Showed("The Books Are As They Were"), 1);
  for (const auto& [file, bytes] : before) EXPECT_EQ(drive.DataFile(std::string("data1/") + file), bytes) << file;
}

TEST_F(CompanyKeyPanel, ARestoreAnsweredNoLeavesTheCompanyOpen) {
  const std::string script = "key F6\nwait 1\n" + RetypeScript("c:\\sunrise.bak", 11) + "wait 1\nkey Enter\nwait 1\n" +
                             "key F7\nwait 1\ntext c:\\sunrise.bak\nkey Enter\nwait 1\nkey n\nwait 2\n";
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Cmp - Sunrise Traders"), 1);
  EXPECT_TRUE(run.Drew("Tip:- If You Are Not Sure,Firstly Take A Backup At This Point And Than Restore"));
  // Still open when the program ended from the main menu.
  EXPECT_EQ(List().currentCompany, 1);
}

TEST_F(CompanyKeyPanel, F9AddsAUserAndF10ChangesTheLoggedInOne) {
  const std::string script =
      "key F9\nwait 1\ntext Ravi\nkey Enter\ntext pass12\nkey Enter\nwait 1\n"
      "key F10\nwait 1\ntext wrong\nkey Enter\nwait 1\nkey Enter\nwait 1\n"
      "key F10\nwait 1\ntext secret\nkey Enter\nwait 1\ntext Asha Rao\nkey Enter\ntext newpw1\n"
      "key Enter\nwait 1\n";
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Adding User"));
  EXPECT_TRUE(run.Drew("Modifying User"));
  // The wrong present password changed nothing.
  EXPECT_EQ(run.Showed("User Not Exist"), 1);
  const CompanyRecord record = Record();
  EXPECT_EQ(record.userCount, 2);
  EXPECT_EQ(SlotText(record.userNames[0]), "Asha Rao");
  EXPECT_EQ(SlotText(record.userNames[1]), "Ravi");
  EXPECT_EQ(PasswordMatches(record.passwords[0], "Asha Rao", "newpw1"), 1);
  EXPECT_EQ(PasswordMatches(record.passwords[1], "Ravi", "pass12"), 1);
}

TEST_F(CompanyKeyPanel, AtTwentyUsersF9SaysNoMoreAndF10StillAnswers) {
  CompanyRecord full = Record();
  for (int i = 1; i < kMaxUsers; ++i) {
    const std::string name = "User" + std::to_string(i);
    SetSlotText(full.userNames[i], name.c_str());
    StorePassword(full.passwords[i], name, "pass" + std::to_string(i));
  }
  full.userCount = kMaxUsers;
  fixture::WriteHostFile(drive.Data("data1/cole.dat"), EncodeCompanyRecord(full));
  const AcctmainRun run = RunOpen(
      "key F9\nwait 1\nkey Enter\nwait 1\nkey F10\nwait 1\ntext secret\nkey Enter\nwait 1\n"
      "text Asha\nkey Enter\ntext other1\nkey Enter\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("No More Users"), 1);
  const CompanyRecord record = Record();
  EXPECT_EQ(record.userCount, kMaxUsers);
  EXPECT_EQ(PasswordMatches(record.passwords[0], "Asha", "other1"), 1);
  EXPECT_EQ(SlotText(record.userNames[19]), "User19");
}

TEST_F(CompanyKeyPanel, F4ShutsTheCompanyAndTheDataFolderIsCurrentAgain) {
  const AcctmainRun run = RunOpen("key F4\nwait 2\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Company Menu"));
  EXPECT_EQ(List().currentCompany, -1);
  // The clean-up at the end ran in the data folder: the company folder
  // keeps the header of its last run.
  EXPECT_FALSE(drive.HasData("glbdat"));
  EXPECT_TRUE(drive.HasData("data1/glbdat"));
}

}  // namespace
