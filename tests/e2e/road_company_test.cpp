// The road's company side: the first start in an empty drive, a company
// created with security, a refused and an accepted log-in, the quit that
// remembers the company and the start that opens it again; and a second
// company whose books stay apart from the first one's.
#include <gtest/gtest.h>

#include <map>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/password_form.h"
#include "tests/e2e/road.h"
#include "tests/support/caller.h"
#include "tests/support/company_folder.h"
#include "tests/support/script_text.h"

using namespace common;
using namespace entries;

namespace road {
namespace {

CompanyList ListOf(const fixture::AcctmainDrive& drive, const fixture::Where& where = fixture::Where::current()) {
  fixture::CallerTrace callerTrace(where);
  const Result<CompanyList> list = DecodeCompanyList(drive.DataFile("main.ppk"));
  EXPECT_TRUE(list) << list.Message();
  return list.ValueOr(CompanyList::Create());
}

TEST(RoadCompany, FirstDayFromAnEmptyDriveToTheRememberedCompany) {
  fixture::AcctmainDrive drive;
  Books books;
  Bookkeeper first(books);
  first.Snap("prompt").FirstStart().Snap("company_menu").CreateCompany("Sunrise Traders", "Asha", "secret");
  first.Key("s", 1).Key("Enter", 1).LogIn("Asha", "wrong").Key("Enter", 1).LogIn("Asha", "secret").Snap("main_menu");
  first.Quit();
  const fixture::AcctmainRun run = drive.Run(first.Script());
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.TextDump("prompt").find("Directory Missing:C:\\ORVANTA\\data"), std::string::npos);
  EXPECT_EQ(DrawnInOrder(run, {"Company Menu", "Company Creation Screen", "Cmp - Sunrise Traders", "Main Menu"}), "");
  EXPECT_EQ(run.Showed("Company Created Successfully!!!"), 1);
  EXPECT_EQ(run.Showed("User Not Exist"), 1);
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - Sunrise Traders"));

  // The record fima stored, and the list that remembers the company.
  EXPECT_EQ(drive.DataFile("data1/cole.dat"), EncodeCompanyRecord(fixture::CreatedCompanyRecord("Sunrise Traders")));
  CompanyList expected = CompanyList::Create();
  expected.Add(1, "Sunrise Traders", "01-04-2024");
  expected.currentCompany = 1;
  EXPECT_EQ(drive.DataFile("main.ppk"), EncodeCompanyList(expected));
  for (const char* file : {"glbdat", "prsc", "data1/glbdat", "data1/prsc"}) EXPECT_FALSE(drive.HasData(file)) << file;

  // The next start goes to that company's log-in at once.
  Bookkeeper again(books);
  again.LaterStart().LogIn("Asha", "secret").Quit();
  const fixture::AcctmainRun next = drive.Run(again.Script());
  ASSERT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(DrawnInOrder(next, {"Cmp - Sunrise Traders", "Main Menu"}), "");
  EXPECT_FALSE(next.Drew("Select Company"));
}

class RoadCompanies : public RoadSuite {
 protected:
  // The books of a company folder (the run files of its last opening aside).
  std::map<std::string, std::vector<uint8_t>> Folder(const std::string& name) const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* file : {"cole.dat", "grs.dat", "acf.dat", "ensif.dat", "ab01.dat"})
      if (drive.HasData(name + "/" + file)) files[file] = drive.DataFile(name + "/" + file);
    return files;
  }
};

// F9 adds a user; the next start takes that user's log-in into the same books.
TEST_F(RoadCompanies, AddedUserLogsInToTheSameBooks) {
  Bookkeeper clerk = Clerk();
  clerk.Key("F9", 1).Type("Ravi").Type("pass12").Wait();
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Adding User"));
  Books scratch;
  Bookkeeper next(scratch);
  next.LaterStart().LogIn("Ravi", "pass12").Key("d", 1).Key("t", 2).Key("Esc", 1).Key("Esc", 1).Quit();
  const fixture::AcctmainRun later = drive.Run(next.Script());
  ASSERT_EQ(later.status, 0) << later.output;
  EXPECT_EQ(later.Showed("User Not Exist"), 0);
  EXPECT_NE(DrawnStarting(later, "GrandTotal").find("59000.75         59000.75"), std::string::npos);
}

TEST_F(RoadCompanies, SecondCompanyKeepsItsBooksApart) {
  const auto sunrise = Folder("data1");
  // F4 shuts Sunrise Traders; Tidewater Stores, without security, gets an
  // account and a voucher; its trial balance printed.
  Books tidewater;
  Bookkeeper clerk(tidewater);
  clerk.Key("F4", 2).CreateCompany("Tidewater Stores").SelectCompany(1);
  clerk.AddAccounts({{"Tide Bank", 22, 100000}});
  clerk.SetDate(Day(1, 5)).EnterVouchers(Day(1, 5),
                                         {{{{"Cash", false, 25050}, {"Tide Bank", true, 25050}}, "Drawn", ""}}, 0);
  clerk.Key("r", 1).Key("t", 2).PrintToPrinter().Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - Tidewater Stores"));
  EXPECT_EQ(Folder("data1"), sunrise);
  EXPECT_EQ(Difference(drive.DataFile("data2/ensif.dat"), tidewater.EntriesFile(), 44), "");
  fixture::CompanyFolder expected;
  expected.WriteAccounts(fixture::WithBuiltInAccounts({{"Tide Bank", 22, "1000"}}));
  EXPECT_EQ(drive.DataFile("data2/acf.dat"), expected.ReadFile("acf.dat"));
  if (drive.HasData("data2/grs.dat")) {
    EXPECT_EQ(drive.DataFile("data2/grs.dat"), (std::vector<uint8_t>{0, 0}));
  }
  const std::vector<uint8_t> printed = drive.ReadFile(".printer");
  const std::string text(printed.begin(), printed.end());
  EXPECT_NE(text.find("Tidewater Stores"), std::string::npos);
  EXPECT_EQ(text.find("Sunrise Traders"), std::string::npos);
  // Cash and the bank net to 1000 in "Current Assets": both sides' totals.
  EXPECT_NE(text.find("GrandTotal                                           1000.00          1000.00"),
            std::string::npos)
      << text;
  CompanyList list = ListOf(drive);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.currentCompany, 2);

  // The next start opens Tidewater Stores at once (no log-in); Select Cmp
  // goes back to Sunrise Traders, whose figures are its own.
  Books scratch;
  Bookkeeper back(scratch);
  back.LaterStart().Key("F3", 1).Key("Enter", 1).LogIn("Asha", "secret").Key("d", 1).Key("t", 2).Snap("sunrise");
  back.Key("Esc", 1).Key("Esc", 1).Quit();
  const fixture::AcctmainRun next = drive.Run(back.Script());
  ASSERT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(DrawnInOrder(next, {"Orvanta Ver 2.3  Company - Tidewater Stores", "Cmp - Sunrise Traders",
                                "  Trial Balance For 1-4-2024 - 31-12-2024         Sunrise Traders", "Main Menu"}),
            "");
  EXPECT_NE(DrawnStarting(next, "GrandTotal").find("59000.75"), std::string::npos) << DrawnStarting(next, "GrandTotal");
  EXPECT_EQ(ListOf(drive).currentCompany, 1);
}

// Alter Company renames Sunrise Traders and gives Asha a new password; the
// books stay as they were, and the next opening shows them under the new name.
TEST_F(RoadCompanies, AlteredCompanyKeepsItsBooks) {
  const auto before = Folder("data1");
  Bookkeeper clerk = Clerk();
  clerk.Key("F4", 2).Key("a", 1).Key("Enter", 1).LogIn("Asha", "secret");
  clerk.Raw(fixture::RetypeScript("Sunrise Trading", 15)).Key("Enter").Key("Enter").Key("Enter", 1).Key("Enter", 1);
  clerk.Key("Enter", 1);
  clerk.Key("Enter").Type("newpw1").Type("newpw1").Wait().Raw(fixture::AcceptAndConfirmScript());
  clerk.SelectCompany(0, "Asha", "newpw1").Key("d", 1).Key("t", 2).Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Company Altered Successfully!!!"), 1);
  EXPECT_EQ(DrawnInOrder(
                run, {"  Alter Company Screen", "Cmp - Sunrise Trading", "Orvanta Ver 2.3  Company - Sunrise Trading",
                      "  Trial Balance For 1-4-2024 - 31-12-2024         Sunrise Trading"}),
            "");
  EXPECT_NE(DrawnStarting(run, "GrandTotal").find("59000.75         59000.75"), std::string::npos);
  auto after = Folder("data1");
  ByteReader in(after["cole.dat"]);
  const CompanyRecord record = DecodeCompanyRecord(in);
  EXPECT_EQ(SlotText(record.name), "Sunrise Trading");
  EXPECT_EQ(SlotText(record.userNames[0]), "Asha");
  after.erase("cole.dat");
  auto unchanged = before;
  unchanged.erase("cole.dat");
  EXPECT_EQ(after, unchanged);
  const CompanyList list = ListOf(drive);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(SlotText(list.names[0]), "Sunrise Trading");
}

// "Create Cmp" (F2) while Sunrise Traders is open: the voucher entered
// afterwards still goes into Sunrise Traders' books; F3 changes to the new
// company and back.
TEST_F(RoadCompanies, CompanyCreatedFromThePanelLeavesTheOpenBooksInPlace) {
  Bookkeeper clerk = Clerk();
  clerk.Key("F2", 1).Type("Tidewater Stores").Type("12 Main Road").Type("GST-1").Type("01-04-24").Type("Rs");
  clerk.Key("Down").Key("Enter", 1).Key("y", 1).Key("Enter", 1);  // no security, accepted, created
  clerk.SetDate(Day(20, 6))
      .EnterVouchers(Day(20, 6), {{{{"City Bank", false, 700}, {"Sales A/c", true, 700}}, "After Create", ""}}, 0);
  clerk.Key("F3", 1).Key("Down").Key("Enter", 2).Key("F3", 1).Key("Enter", 1).LogIn("Asha", "secret");
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Company Created Successfully!!!"), 1);
  EXPECT_EQ(Difference(drive.DataFile("data1/ensif.dat"), books.EntriesFile(), 44), "");
  EXPECT_TRUE(drive.HasData("data2/cole.dat"));
  if (drive.HasData("data2/ensif.dat")) {
    EXPECT_TRUE(drive.DataFile("data2/ensif.dat").empty());
  }
  EXPECT_EQ(DrawnInOrder(run, {"Orvanta Ver 2.3  Company - Tidewater Stores", "Cmp - Sunrise Traders",
                               "Orvanta Ver 2.3  Company - Sunrise Traders"}),
            "");
  EXPECT_EQ(ListOf(drive).currentCompany, 1);
}

}  // namespace
}  // namespace road
