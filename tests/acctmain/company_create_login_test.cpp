// A company's first day: created with security (a wrong repeat of the
// password refused first), selected with a wrong and then the right
// password, the main menu with its title bar, status panel and key panel,
// and the quit that makes the next start ask for that company's log-in.
#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/password_form.h"
#include "tests/acctmain/screens.h"

using namespace common;

namespace {

using acctmain_test::CompareWithGolden;
using acctmain_test::CreateCompanyScript;
using acctmain_test::SelectScript;
using fixture::AcctmainDrive;
using fixture::AcctmainRun;

CompanyRecord SunriseTraders() { return fixture::CreatedCompanyRecord("Sunrise Traders"); }

const char* const kPanelCaptions[] = {"F1: Date",   "Create Cmp",  "Select Cmp", "F4 ShutCmp",
                                      "F5: Period", "F6: Backup",  "F7 Restore", "F8 Settings",
                                      "Calculator", "F9 Add User", "Modify User"};

TEST(CompanyCreation, StoresTheRecordThroughFimaAndListsTheCompany) {
  AcctmainDrive drive;
  const std::string script = fixture::FirstStartScript() +
                             "key c\nwait 1\nsnap creation_screen\nkey Esc\nwait 1\n"
                             "key y\nwait 1\n" +
                             CreateCompanyScript("Sunrise Traders", true, "Asha", "secret", "secreX") +
                             "snap mismatch\nkey Enter\nwait 1\ntext secret\nkey Enter\nwait 1\n" +
                             acctmain_test::AcceptAndConfirmScript() + fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_TRUE(run.Drew("Company Creation Screen"));
  EXPECT_EQ(CompareWithGolden(run, "creation_screen"), "");
  EXPECT_EQ(run.Showed("Password Don't Match"), 1);
  EXPECT_EQ(run.Showed("Company Created Successfully!!!"), 1);

  // The first number fima has not seen, one record, one list entry.
  EXPECT_EQ(drive.DataFile("data1/cole.dat"), EncodeCompanyRecord(SunriseTraders()));
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "Sunrise Traders", "01-04-2024");
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
}

using CreatedCompany = acctmain_test::OneCompany;

TEST_F(CreatedCompany, LogsInAfterAWrongPasswordAndShowsTheMainMenu) {
  const std::string script = fixture::LaterStartScript() + SelectScript("wrong") +
                             "snap refused\nkey Enter\nwait 1\n"
                             "text Asha\nkey Enter\ntext secret\nkey Enter\nwait 2\nsnap main_menu\n" +
                             fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Cmp - Sunrise Traders"));
  EXPECT_EQ(run.Showed("User Not Exist"), 1);
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - Sunrise Traders"));
  EXPECT_TRUE(run.Drew("Period: 1-4-2024 - 31-12-2024"));
  EXPECT_TRUE(run.Drew("Current Date: 31-12-2024"));
  EXPECT_TRUE(run.Drew("Main Menu"));
  for (const char* caption : kPanelCaptions) EXPECT_TRUE(run.Drew(caption)) << caption;
  EXPECT_EQ(CompareWithGolden(run, "main_menu"), "");

  // Quitting from the main menu remembers the open company; the run's
  // files are gone from both folders.
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "Sunrise Traders", "01-04-2024");
  expected.currentCompany = 1;
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
  for (const char* file : {"glbdat", "prsc", "data1/glbdat", "data1/prsc"}) EXPECT_FALSE(drive.HasData(file)) << file;

  // The next start asks for that company's log-in at once.
  const AcctmainRun next = drive.Run(fixture::LaterStartScript() +
                                     "wait 1\nsnap remembered\nkey Esc\nwait 1\nkey y\n"
                                     "wait 1\n" +
                                     fixture::QuitScript());
  ASSERT_EQ(next.status, 0) << next.output;
  EXPECT_TRUE(next.Drew("Cmp - Sunrise Traders"));
  EXPECT_TRUE(next.Drew("Company Menu"));
  EXPECT_FALSE(next.Drew("Main Menu"));
}

TEST_F(CreatedCompany, ThreeWrongPasswordsEndTheLogInAsEscDoes) {
  const std::string script = fixture::LaterStartScript() + SelectScript("wrong1") +
                             "key Enter\nwait 1\n"
                             "text Asha\nkey Enter\ntext wrong2\nkey Enter\nwait 1\nkey Enter\nwait 3\n"
                             "text Asha\nkey Enter\ntext wrong3\nkey Enter\nwait 1\nkey Enter\nwait 5\n"
                             "snap back\n" +
                             fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("User Not Exist"), 3);
  EXPECT_FALSE(run.Drew("Main Menu"));
  // The quit came from the company menu: no company was open.
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "Sunrise Traders", "01-04-2024");
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
}

// Records made before the one-way form keep working and are renewed on disk
// at the first log-in.
TEST_F(CreatedCompany, AnOlderPasswordIsRenewedAtTheLogIn) {
  CompanyRecord older = SunriseTraders();
  const std::string form = OlderPasswordForm("secret");
  SetSlotText(older.passwords[0], form.c_str());
  fixture::WriteHostFile(drive.Data("data1/cole.dat"), EncodeCompanyRecord(older));
  const AcctmainRun run = drive.Run(fixture::LaterStartScript() + SelectScript("secret") + fixture::QuitScript());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Main Menu"));
  EXPECT_EQ(drive.DataFile("data1/cole.dat"), EncodeCompanyRecord(SunriseTraders()));
}

// Without security a company opens at once; two creations in one run take
// the next two numbers.
TEST(CompanyNumbers, TwoCreationsTakeTheNextTwoNumbersAndOpenWithoutALogIn) {
  AcctmainDrive drive;
  const std::string script = fixture::FirstStartScript() + CreateCompanyScript("First Co", false) +
                             acctmain_test::AcceptAndConfirmScript() + CreateCompanyScript("Second Co", false) +
                             acctmain_test::AcceptAndConfirmScript() + "key s\nwait 1\nkey Down\nkey Enter\nwait 2\n" +
                             fixture::QuitScript();
  const AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(run.Drew("Cmp - Second Co"));
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - Second Co"));
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "First Co", "01-04-2024");
  expected.Add(2, "Second Co", "01-04-2024");
  expected.currentCompany = 2;
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
  const std::vector<uint8_t> bytes = drive.DataFile("data2/cole.dat");
  ByteReader in(bytes);
  const CompanyRecord record = DecodeCompanyRecord(in);
  EXPECT_EQ(record.userCount, 0);
  EXPECT_EQ(record.flags, 0);
  EXPECT_EQ(record.passwords[0][0], 0);
}

}  // namespace
