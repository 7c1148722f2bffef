// What goes wrong around the companies: fima refusing a record, a list with
// no room, the idle log-out inside a form, damaged or missing files and a
// missing child program. Each ends with a clear message and loses nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/byte_codec.h"
#include "common/chart_files.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "tests/acctmain/screens.h"
#include "tests/support/voucher_table.h"

using namespace common;

namespace {

using fixture::AcctmainDrive;
using fixture::AcctmainRun;
using fixture::RetypeScript;

// Adds nothing to OneCompany; it gives these tests a suite name of their own.
class CompanyFaults : public acctmain_test::OneCompany {};

// The books begin is moved to 01-04-25, past a voucher of 15-6-2024, so accepting the change would
// leave that voucher outside the books. Both files are compared byte for byte with their state
// before the run.
TEST_F(CompanyFaults, AnAlterationFimaRefusesChangesNothing) {
  // A voucher before the new books-begin date makes fima refuse the record.
  fixture::VoucherSpec voucher;
  voucher.date = fixture::Date(15, 6, 2024);
  voucher.number = 1;
  // Two lines of 100 with opposite flags on accounts 0 and 1, so the voucher balances and its date
  // is the one thing to object to.
  voucher.lines = {{false, 0, 100}, {true, 1, 100}};
  fixture::WriteHostFile(drive.Data("data1/ensif.dat"), fixture::EntriesFileBytes({voucher}));
  // Read after the voucher is planted and before the program starts, so any write by the run shows
  // up as a difference.
  const std::vector<uint8_t> record = drive.DataFile("data1/cole.dat");
  const std::vector<uint8_t> list = drive.DataFile("main.ppk");
  // Logs in as Asha, passes three fields with Enter, retypes the date, gives the password twice
  // and accepts with y. The refusal comes after the acceptance, at the point where the record
  // would be stored.
  const std::string script = fixture::LaterStartScript() + "key a\nwait 1\nkey Enter\nwait 1\n" +
                             "text Asha\nkey Enter\ntext secret\nkey Enter\nwait 1\n" +
                             "key Enter\nkey Enter\nkey Enter\n" + RetypeScript("01-04-25", 8) +
                             "wait 1\nkey Enter\nwait 1\n" +
                             "key Enter\nwait 1\nkey Enter\ntext secret\nkey Enter\ntext secret\nkey Enter\nwait 1\n" +
                             "key y\nwait 1\nkey Enter\nwait 1\n" + fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("  Alter Company Screen"));
  EXPECT_EQ(run.Showed("Error: Entry Exists Earlier As On 15-6-2024"), 1);
  EXPECT_EQ(drive.DataFile("data1/cole.dat"), record);
  EXPECT_EQ(drive.DataFile("main.ppk"), list);
}

// The counterpart of the refused alteration: the new name has to reach both the company record and
// the list, which are separate files, while the user Asha stays in the record.
TEST_F(CompanyFaults, AnAlterationFimaStoresRenamesTheListEntryAndKeepsTheUsers) {
  // The 15 is the length of "Sunrise Traders", the name being replaced. The form asks for the
  // password again, and newpw1 is given twice.
  const std::string script = fixture::LaterStartScript() + "key a\nwait 1\nkey Enter\nwait 1\n" +
                             "text Asha\nkey Enter\ntext secret\nkey Enter\nwait 1\n" +
                             RetypeScript("Sunrise Trading", 15) +
                             "key Enter\nkey Enter\nkey Enter\nwait 1\nkey Enter\nwait 1\nkey Enter\nwait 1\n"
                             "key Enter\ntext newpw1\nkey Enter\ntext newpw1\nkey Enter\nwait 1\n" +
                             "key y\nwait 1\nkey Enter\nwait 1\n" + fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Company Altered Successfully!!!"), 1);
  const std::vector<uint8_t> bytes = drive.DataFile("data1/cole.dat");
  ByteReader in(bytes);
  const CompanyRecord record = DecodeCompanyRecord(in);
  EXPECT_EQ(SlotText(record.name), "Sunrise Trading");
  EXPECT_EQ(record.userCount, 1);
  EXPECT_EQ(SlotText(record.userNames[0]), "Asha");
  // The entry keeps number 1 and its date. No current company is set here, so the comparison also
  // demands that altering a company does not leave it remembered as open.
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "Sunrise Trading", "01-04-2024");
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
}

// Takes two runs: the first adds Ravi as the second user, the second tries to alter the company
// under his name.
TEST_F(CompanyFaults, OnlyTheFirstUserAltersACompanyWithSecurity) {
  const AcctmainRun added = RunOpen("key F9\nwait 1\ntext Ravi\nkey Enter\ntext pass12\nkey Enter\nwait 1\n");
  ASSERT_EQ(added.status, 0) << added.output;
  // The quit from the main menu remembered the company: its log-in comes first.
  const std::string script = fixture::LaterStartScript() + "key Esc\nwait 1\nkey y\nwait 1\n" +
                             "key a\nwait 1\nkey Enter\nwait 1\ntext Ravi\nkey Enter\ntext pass12\nkey Enter\nwait 1\n"
                             "key Enter\nwait 1\n" +
                             fixture::QuitScript();
  // Ravi's password is the one he was added with, so the refusal is about his place among the
  // users and not about a failed log-in.
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Only The First User Can Alter The Company"), 1);
  EXPECT_FALSE(run.Drew("  Alter Company Screen"));
}

TEST_F(CompanyFaults, TheLogOutInsideTheSettingsFormTakesNothingFromIt) {
  // One idle minute logs out; in the second pass of the form the field
  // holds 5 when the minute passes.
  std::string rest;
  // Six more Enters lead from the retyped field through the rest of the form to its question,
  // which y answers.
  for (int i = 0; i < 6; ++i) rest += "key Enter\nwait 1\n";
  // Each wait of 65 seconds passes the one-minute limit by five. The second wait, after selecting
  // the company again, tells whether the 5 was taken: with a limit of five minutes, 65 seconds
  // would fall short of 300 and no second log-out would come.
  const std::string script = "key F8\nwait 1\n" + RetypeScript("1", 2) + "wait 1\n" + rest + "key y\nwait 1\n" +
                             "key F8\nwait 1\n" + RetypeScript("5", 1) + "wait 1\nwait 65\nwait 2\nkey Esc\nwait 2\n" +
                             acctmain_test::SelectScript() + "wait 65\nwait 2\nkey Esc\nwait 2\n";
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + acctmain_test::SelectScript() + script + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  // No "  Accept" after the log-out, and the minute still counted after it.
  EXPECT_EQ(run.Showed("Accept"), 1);
  // Counts the places where the trace switches to text mode, restarting the search one character
  // past each hit. Had the abandoned 5 been stored, the second log-out would be missing and the
  // count would be 2.
  int textModes = 0;
  for (std::size_t at = run.trace.find(" mode text"); at != std::string::npos;
       at = run.trace.find(" mode text", at + 1))
    ++textModes;
  EXPECT_EQ(textModes, 3);  // two log-outs and the closing screen
}

// The idle minute passes while the quit question is open. The log-out has to close the question as
// a no, so that the program goes on and can be quit later from the company menu.
TEST_F(CompanyFaults, TheLogOutDuringTheQuitQuestionAnswersNo) {
  std::string rest;
  for (int i = 0; i < 6; ++i) rest += "key Enter\nwait 1\n";
  // The first part sets the limit to one minute as in the settings test; then Esc opens the
  // question and nobody answers it for 65 seconds.
  const std::string script = "key F8\nwait 1\n" + RetypeScript("1", 2) + "wait 1\n" + rest + "key y\nwait 1\n" +
                             "key Esc\nwait 1\nwait 65\nwait 2\nkey Esc\nwait 2\n";
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + acctmain_test::SelectScript() + script + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  // Asked once before the idle minute and once more at the real quit.
  EXPECT_EQ(run.Showed("Quit From Orvanta ?"), 2);
  // The company was not remembered: the program ended from the company menu.
  const Result<CompanyList> list = DecodeCompanyList(drive.DataFile("main.ppk"));
  ASSERT_TRUE(list) << list.Message();
  // A yes would have ended the program with the company still open, and a quit from the main menu
  // stores its number, here 1.
  EXPECT_EQ(list->currentCompany, -1);
}

// Fills the list to kCompanyCapacity and then asks for one more company. The refusal has to come
// before the creation form is drawn, so that nobody types a record that cannot be kept.
TEST(CompanyRoom, ThereIsNoRoomForAHundredAndThirteenthCompany) {
  AcctmainDrive drive;
  CompanyList list = CompanyList::Create();
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.booksBegin, "01-04-2024");
  for (int n = 1; n <= kCompanyCapacity; ++n) {
    SetSlotText(record.name, ("Company " + std::to_string(n)).c_str());
    // Each listed number gets its folder and a readable cole.dat as well, so the full list is the
    // only obstacle the program meets.
    drive.MakeFolder(std::string(AcctmainDrive::kDataFolder) + "/data" + std::to_string(n));
    fixture::WriteHostFile(drive.Data("data" + std::to_string(n) + "/cole.dat"), EncodeCompanyRecord(record));
    list.Add(static_cast<int16_t>(n), SlotText(record.name).c_str(), "01-04-2024");
  }
  fixture::WriteHostFile(drive.Data("main.ppk"), EncodeCompanyList(list));
  drive.WriteText(std::string(AcctmainDrive::kProgramFolder) + "/Readme.TXT", "readme\n");
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + "key c\nwait 1\nkey Enter\nwait 1\n" + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Error: No Room For Another Company"), 1);
  EXPECT_FALSE(run.Drew("Company Creation Screen"));
  // 113 is the number the refused company would have taken; its folder must not be left behind.
  EXPECT_FALSE(drive.HasData("data113"));
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(list));
}

// A damaged company file, and the one message that keeps the company closed.
struct DamagedBooks {
  // Name inside data1, the folder of the fixture's company.
  const char* file;
  std::vector<uint8_t> bytes;  // none: the file cut to 100 bytes
  const char* message;
};
// googletest finds this by argument-dependent lookup and prints the message for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const DamagedBooks& c, std::ostream* os) { *os << c.message; }

// The parent is stored unchecked, so a case can build a loop or point a group at itself.
GroupRecord Group(const char* name, int16_t parent) {
  GroupRecord record;
  SetSlotText(record.name, name);
  record.parent = parent;
  return record;
}
// The group number is stored unchecked as well, which lets a case name a group that does not
// exist. The opening balance is a plain "0", so it gives no cause for another complaint.
AccountRecord Account(const char* name, int16_t group) {
  AccountRecord record;
  SetSlotText(record.name, name);
  record.group = group;
  SetSlotText(record.opening, "0");
  return record;
}

// Joins the prepared company with a parameter, so each damaged file is tried on a newly made
// company.
class DamagedCompany : public acctmain_test::OneCompany, public ::testing::WithParamInterface<DamagedBooks> {};

TEST_P(DamagedCompany, StaysClosedWithOneMessageAndNothingWritten) {
  const DamagedBooks& c = GetParam();
  const std::string file = std::string("data1/") + c.file;
  // A copy, since the parameter is const and the cut case has to fill in its bytes first.
  std::vector<uint8_t> bytes = c.bytes;
  if (bytes.empty()) {
    // Starting from the real file leaves the length as its one defect: the first 100 bytes are as
    // the program wrote them.
    bytes = drive.DataFile(file);
    bytes.resize(100);
  }
  fixture::WriteHostFile(drive.Data(file), bytes);
  const std::vector<uint8_t> list = drive.DataFile("main.ppk");
  const AcctmainRun run = drive.Run(fixture::LaterStartScript() +
                                    "key s\nwait 1\nkey Enter\nwait 1\nkey Enter\nwait 1\n" + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  // Exactly one showing: the damage must not be reported a second time on the way back to the
  // menu.
  EXPECT_EQ(run.Showed(c.message), 1);
  EXPECT_EQ(run.Showed("User:"), 0);  // refused before the log-in
  EXPECT_FALSE(run.Drew("Main Menu"));
  // The damaged file is compared too, so an attempt to repair or rewrite it would fail the test.
  EXPECT_EQ(drive.DataFile(file), bytes);
  EXPECT_EQ(drive.DataFile("main.ppk"), list);
}

// The groups of grs.dat are numbered from 28 here. Alpha is 28 and Beta 29, so parents 29 and 28
// form a loop, while Gamma, under 27, is outside it and goes unnamed. In the next case Self is the
// second group, number 29, and has 29 as its parent.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCompany,
    ::testing::Values(
        DamagedBooks{"cole.dat", {}, "cole.dat Of Sunrise Traders Is Damaged: Cut Short, 100 Of 884 Bytes"},
        // Alpha under Beta under Alpha: both, and the accounts under them,
        // would drop out of every report.
        DamagedBooks{"grs.dat", EncodeGroupsFile({Group("Alpha", 29), Group("Beta", 28), Group("Gamma", 27)}),
                     "grs.dat Of Sunrise Traders Is Damaged: Groups Under Each Other: Alpha, Beta"},
        DamagedBooks{"grs.dat", EncodeGroupsFile({Group("Alpha", 0), Group("Self", 29)}),
                     "grs.dat Of Sunrise Traders Is Damaged: Groups Under Each Other: Self"},
        DamagedBooks{"acf.dat", EncodeAccountsFile({Account("Cash", 23), Account("P&L A/C", 0), Account("Ghost", 40)}),
                     "acf.dat Of Sunrise Traders Is Damaged: Account Ghost Is Under Group 40, Which Does Not Exist"}));

TEST_F(CompanyFaults, ACompanyFileThatCannotBeReadStopsNamingItAndWhatWasDone) {
  // A folder takes the place of the file: the name still exists but reading it fails, which leads
  // to the read error and not to a message about missing or damaged data.
  std::filesystem::remove(drive.Data("data1/cole.dat"));
  drive.MakeFolder(std::string(AcctmainDrive::kDataFolder) + "/data1/cole.dat");
  // Ends with ClosingScript instead of QuitScript, because the program stops by itself and no menu
  // is left to quit from.
  const AcctmainRun run = drive.Run(fixture::LaterStartScript() + "key s\nwait 1\nkey Enter\nwait 1\nkey Enter\n" +
                                    fixture::ClosingScript());
  EXPECT_EQ(run.status, 1) << run.output;
  // The line gives the path as the program knows it, with drive letter and backslashes, followed
  // by the host's own reason.
  EXPECT_NE(run.output.find("Error: 180 Reading C:\\ORVANTA\\data\\data1\\cole.dat: Is a directory"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.ChildRuns().back(), "end fima.dat 0");  // the shut-down ran
}

// Unlike the cases with well-formed records, this file is nothing but a two-byte count, with no
// group behind it. The count has to be refused before it is used to read or reserve anything.
TEST_F(CompanyFaults, ADamagedGroupsFileKeepsTheCompanyClosed) {
  ByteWriter groups;
  groups.I16(5000);  // far more groups than a chart holds
  fixture::WriteHostFile(drive.Data("data1/grs.dat"), groups.Data());
  const AcctmainRun run = RunOpen("key Enter\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // Asks just for the file's name in some message, so the wording of the complaint can change
  // without breaking this test.
  EXPECT_GE(run.Showed("grs.dat"), 1);
  EXPECT_FALSE(run.Drew("Main Menu"));
  EXPECT_EQ(drive.DataFile("data1/grs.dat"), groups.Data());
}

// A voucher on an account removed from "acf.dat" by hand: vobk's opening
// pass names it, the company stays closed, and nothing is written.
TEST_F(CompanyFaults, ADamagedVoucherKeepsTheCompanyClosed) {
  // Both vouchers balance at 10 against 10 and the first uses existing accounts, so account 40 in
  // the second is the one defect.
  std::vector<entries::EntryRecord> records =
      fixture::EntryRecordsOf({{fixture::Date(2, 4, 2024), 1, {fixture::Debit(0, 10), fixture::Credit(1, 10)}},
                               {fixture::Date(3, 4, 2024), 2, {fixture::Debit(0, 10), fixture::Credit(40, 10)}}});
  const std::vector<uint8_t> entries = fixture::EncodeEntriesFile(records);
  fixture::WriteHostFile(drive.Data("data1/ensif.dat"), entries);
  const std::vector<uint8_t> accounts = drive.DataFile("data1/acf.dat");
  // One key for vobk's message, one for acctmain's.
  const AcctmainRun run = RunOpen("key Enter\nwait 1\nkey Enter\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // Looked for in the run's output, as the message is vobk's own. It has to name the voucher, its
  // place in the file and the account, enough to find the bad entry by hand.
  EXPECT_NE(run.output.find("Voucher No. 2 At Offset 88 Names Account 40"), std::string::npos) << run.output;
  EXPECT_GE(run.Showed("Company Not Opened: Its Books Are Damaged"), 1);
  EXPECT_FALSE(run.Drew("Main Menu"));
  EXPECT_EQ(drive.DataFile("data1/ensif.dat"), entries);
  // The accounts file is compared as well: the missing account must not be added to make the
  // voucher fit.
  EXPECT_EQ(drive.DataFile("data1/acf.dat"), accounts);
}

TEST(StartUp, AMissingChildProgramStopsWithItsCodeAfterTheShutDown) {
  AcctmainDrive drive;
  // Removed before the very first start, so the program meets the gap while it is still checking
  // its surroundings.
  std::filesystem::remove(drive / "ORVANTA/fima.dat");
  const AcctmainRun run = drive.Run("key y\nwait 1\nkey Enter\nkey Enter\n");
  EXPECT_EQ(run.status, 1) << run.output;
  // The leading line break demands that the message starts on a line of its own and is not run on
  // after other output.
  EXPECT_NE(run.output.find("\nFile Missing : C:\\ORVANTA\\fima.dat"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Error: 1260"), std::string::npos) << run.output;
}

TEST(StartUp, AFullDiskIsToldAsSuchNotAsAChildThatDidNotAnswer) {
  AcctmainDrive drive;
  // An ordinary first start and quit sets up the data folder, which the link below needs. The quit
  // also clears away glbdat; create_symlink would throw if that name were still taken.
  const AcctmainRun first = drive.Run(fixture::FirstStartScript() + fixture::QuitScript());
  ASSERT_EQ(first.status, 0) << first.output;
  // Every write of the header finds no room, so fima never runs.
  std::filesystem::create_symlink("/dev/full", drive.Data("glbdat"));
  const AcctmainRun run = drive.Run("wait 1\nkey Enter\nwait 1\nkey Enter\n");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.Showed("Error: fima Could Not Be Run: The Disk Is Full"), 1);
  // No reply arrives here either, so the cause has to be recognized at the failed write and not at
  // the empty answer.
  EXPECT_EQ(run.Showed("Did Not Answer"), 0);
  EXPECT_NE(run.output.find("Error: 58 Checking The Working Environment With fima.dat: fima Could Not Be Run: "
                            "The Disk Is Full"),
            std::string::npos)
      << run.output;
  // The request could not be written, so no child may be started: it would have nothing valid to
  // read.
  EXPECT_TRUE(run.ChildRuns().empty());
}

TEST(StartUp, AShortCompanyListStopsWithFimasMessageAndIsKept) {
  AcctmainDrive drive;
  drive.MakeFolder(AcctmainDrive::kDataFolder);
  drive.WriteText(std::string(AcctmainDrive::kProgramFolder) + "/Readme.TXT", "readme\n");
  // 100 bytes of the value 7 are too few for a company list. The repeated value makes any later
  // write to the file easy to see in the comparison at the end.
  fixture::WriteHostFile(drive.Data("main.ppk"), std::vector<uint8_t>(100, 7));
  const AcctmainRun run = drive.Run("wait 1\nkey Enter\nwait 1\nkey Enter\nwait 1\n" + fixture::ClosingScript());
  EXPECT_EQ(run.status, 1) << run.output;
  // In the box, then in the stop's line, which says what was being done.
  EXPECT_EQ(run.Showed("Error: Company List main.ppk Is Damaged Or Not Of Orvanta"), 2);
  EXPECT_NE(run.output.find("Error: 58 Checking The Working Environment With fima.dat: Error: Company List main.ppk"),
            std::string::npos)
      << run.output;
  // The list must survive as it was: replacing it with an empty one would lose the user's
  // companies.
  EXPECT_EQ(drive.DataFile("main.ppk"), std::vector<uint8_t>(100, 7));
}

}  // namespace
