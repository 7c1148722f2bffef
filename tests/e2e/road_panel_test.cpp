// The company key panel on the road's books: a backup (F6) that a restore
// (F7) brings back after the books changed, the settings (F8) scaling the
// balance sheet, the calculator (Alt+C), a new period (F5) and working
// date (F1) carrying the first months' result, the idle log-out with its
// game, and F4.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "common/company_list.h"
#include "tests/e2e/road.h"
#include "tests/support/caller.h"
#include "tests/support/script_text.h"

namespace road {
namespace {

class RoadPanel : public RoadSuite {
 protected:
  // The four files a backup holds.
  std::map<std::string, std::vector<uint8_t>> Books4() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* file : {"cole.dat", "grs.dat", "acf.dat", "ensif.dat"})
      files[file] = drive.DataFile(std::string("data1/") + file);
    return files;
  }
  int CurrentCompany(const fixture::Where& where = fixture::Where::current()) const {
    fixture::CallerTrace callerTrace(where);
    const Result<CompanyList> list = DecodeCompanyList(drive.DataFile("main.ppk"));
    EXPECT_TRUE(list) << list.Message();
    return list.ValueOr(CompanyList::Create()).currentCompany;
  }
};

TEST_F(RoadPanel, RestoreBringsBackTheBooksOfTheBackup) {
  const auto atBackup = Books4();
  Bookkeeper clerk = Clerk();
  clerk.Key("F6", 1).Raw(fixture::RetypeScript("c:\\sunrise.bak", 11)).Wait().Key("Enter", 1);
  // After the backup: voucher 3 deleted, a voucher posted.
  clerk.SetDate(Day(15, 5)).Key("t", 1).Key("d", 2).Key("Enter", 1).Key("y", 1).Key("n", 1).Key("b", 1);
  books.Live(3).deleted = true;
  clerk.EnterVouchers(Day(15, 5), {{{{"Rent", false, 12345}, {"City Bank", true, 12345}}, "Late Rent", ""}}, 0);
  clerk.Snap("changed");
  clerk.Key("F7", 1).Type("c:\\sunrise.bak").Wait().Key("y", 1).Key("Enter", 1).LogIn("Asha", "secret");
  clerk.Key("d", 1).Key("t", 2).Key("Esc", 1).Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(drive.Exists("sunrise.bak"));
  EXPECT_EQ(Books4(), atBackup);
  EXPECT_EQ(CurrentCompany(), 1);
  // The trial balance after the restore is the one of the books built.
  const std::string total = DrawnStarting(run, "GrandTotal", "Cmp - Sunrise Traders");
  EXPECT_NE(total.find("59000.75         59000.75"), std::string::npos) << total;
}

// Sunrise Traders' backup offered to a second company is refused; the
// books of both stay as they were.
TEST_F(RoadPanel, RestoreOfAnotherCompanysBackupIsRefused) {
  const auto sunrise = Books4();
  Books tidewater;
  Bookkeeper clerk(tidewater);
  clerk.Key("F6", 1).Raw(fixture::RetypeScript("c:\\sunrise.bak", 11)).Wait().Key("Enter", 1);
  clerk.Key("F4", 2).CreateCompany("Tidewater Stores").SelectCompany(1);
  clerk.Key("F7", 1).Type("c:\\sunrise.bak").Wait().Snap("refused").Key("Enter", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Not Backup Of Current"), 1);
  EXPECT_EQ(run.Showed("Cmp - Sunrise Traders"), 1);  // the first log-in only: nothing reopened
  EXPECT_EQ(Books4(), sunrise);
  EXPECT_EQ(CurrentCompany(), 2);
  if (drive.HasData("data2/ensif.dat")) {
    EXPECT_TRUE(drive.DataFile("data2/ensif.dat").empty());
  }
  EXPECT_TRUE(run.Drew("Orvanta Ver 2.3  Company - Tidewater Stores"));
}

TEST_F(RoadPanel, SettingsScaleTheBalanceSheetAndTheCalculatorAnswers) {
  // Field 0 kept, the balance sheet's scale 1 becomes 1000, the rest kept.
  Bookkeeper clerk = Clerk();
  clerk.Key("F8", 1).Key("Enter", 1).Raw(fixture::RetypeScript("1000", 1)).Wait();
  for (int i = 0; i < 5; ++i) clerk.Key("Enter", 1);
  clerk.Key("y", 1).SetDate(Day(20, 6)).Key("b", 2).Snap("scaled").Key("Esc", 2);
  clerk.Key("Alt+C", 1).Type("1500.10+2500.35").Wait().Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  // 55000 of capital in thousands; the total line too.
  EXPECT_GE(run.Showed("55.00"), 2);
  EXPECT_EQ(run.Showed("55000.00"), 0);
  EXPECT_TRUE(run.Drew("1500.10+2500.35 : 4000.45")) << DrawnStarting(run, "1500.10+2500.35");
}

// The alarm set to 10:03 rings while the main menu waits (the run's clock
// starts at 10:00).
TEST_F(RoadPanel, AlarmRingsInTheMainMenu) {
  Bookkeeper clerk = Clerk();
  clerk.Key("F8", 1);
  for (int i = 0; i < 6; ++i) clerk.Key("Enter", 1);
  clerk.Type("1003").Wait().Key("y", 1).Wait(200).Snap("alarm").Key("Enter", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("It is 10- 3!"), 1);
}

TEST_F(RoadPanel, NewPeriodCarriesTheResultAndCountsOnlyItsOwnVouchers) {
  // 1-7-2024 to 31-3-2025; a voucher on 15-7-2024; the trial balance and
  // the profit and loss account printed.
  Bookkeeper clerk = Clerk();
  clerk.Key("F5", 1)
      .Raw(fixture::RetypeScript("01-07-24", 10))
      .Wait()
      .Raw(fixture::RetypeScript("31-03-25", 10))
      .Wait(2);
  clerk.SetDate(Day(15, 7));
  clerk.EnterVouchers(Day(15, 7), {{{{"Rent", false, 10000}, {"City Bank", true, 10000}}, "July Rent", ""}}, 0);
  clerk.Key("r", 1).Key("t", 2).PrintToPrinter().Key("p", 2).PrintToPrinter().Key("Esc", 1);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.Drew("Period: 1-7-2024 - 31-3-2025"));
  EXPECT_TRUE(run.Drew("Current Date: 15-7-2024"));
  const std::vector<uint8_t> bytes = drive.ReadFile(".printer");
  const std::string printed(bytes.begin(), bytes.end());
  // The first months' loss stands in the "P&L Account" row; income and
  // expense groups count July alone; the openings' difference stays.
  std::istringstream in(printed);
  std::map<std::string, std::vector<int64_t>> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 40) rows.emplace(Trimmed(line.substr(0, 40)), AmountsIn(line.substr(40)));
  }
  EXPECT_EQ(rows["P&L Account"], std::vector<int64_t>{119965});
  EXPECT_EQ(rows["Indirect Expenses"], (std::vector<int64_t>{10000, 0}));
  EXPECT_EQ(rows["Opn Bal Diff"], std::vector<int64_t>{2469875});
  EXPECT_EQ(rows.count("Sales"), 0u);
  const int64_t bank = books.Balance(3, Day(1, 4), Day(15, 7), true);
  EXPECT_EQ(bank, 2500050 + 30 - 10000);
  // The profit and loss account of July: the rent its loss.
  const std::size_t loss = printed.find("Net Loss");
  ASSERT_NE(loss, std::string::npos) << printed;
  const std::string lossLine =
      printed.substr(printed.rfind('\n', loss) + 1, printed.find('\r', loss) - printed.rfind('\n', loss) - 1);
  EXPECT_EQ(AmountsIn(lossLine).back(), 10000) << lossLine;
  EXPECT_NE(printed.find("1-July-2024 - 31-Mar-2025"), std::string::npos);

  // hledger on the same vouchers: the result carried from the months
  // before the period, and July's own.
  ORVANTA_REQUIRE_HLEDGER();
  drive.WriteText("books.journal", books.Journal(Day(1, 4)));
  auto net = [&](const std::string& span) {
    for (const std::vector<std::string>& row : CsvRows(Hledger(drive / "books.journal", "is -O csv " + span)))
      if (!row.empty() && row[0] == "Net:") return ToCents(row[1]);
    return int64_t{0};
  };
  EXPECT_EQ(-net("-b 2024-04-01 -e 2024-07-01"), rows["P&L Account"].front());
  EXPECT_EQ(-net("-b 2024-07-01 -e 2024-07-16"), AmountsIn(lossLine).back());
}

TEST_F(RoadPanel, IdleLogOutRunsTheGameAndTheCompanyOpensAgain) {
  // Log out after one minute; a minute and more without a key.
  Bookkeeper clerk = Clerk();
  clerk.Key("F8", 1).Raw(fixture::RetypeScript("1", 2)).Wait();
  for (int i = 0; i < 6; ++i) clerk.Key("Enter", 1);
  clerk.Key("y", 1).Wait(65).Wait(2).Snap("game").Key("Esc", 2);
  clerk.SelectCompany(0, "Asha", "secret").Key("t", 1).Key("b", 1);
  const auto before = Books4();
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.TextDump("game").find("Turn: "), std::string::npos) << run.TextDump("game");
  EXPECT_EQ(DrawnInOrder(run, {"Main Menu", "Orvanta Ver 2.3  Company - No Company Selected", "Company Menu",
                               "Cmp - Sunrise Traders", "Main Menu", "Transactions Menu"}),
            "");
  EXPECT_EQ(Books4(), before);
  EXPECT_EQ(CurrentCompany(), 1);
}

// The idle log-out inside a screen of a sub-menu: after the game the
// company menu, as after a log-out in the main menu, never the sub-menu
// again with no company open (whose "New" would post into the data folder).
TEST_F(RoadPanel, IdleLogOutInsideASubMenuScreenEndsInTheCompanyMenu) {
  struct Case {
    const char* what;
    const char* keys;  // from the main menu to a wait inside the screen
  } cases[] = {
      {"voucher screen", "key t\nwait 1\nkey n\nwait 1\nkey Enter\nwait 1\nkey Enter\ntext 55\n"},
      {"new group", "key a\nwait 1\nkey g\nwait 1\nkey n\nwait 1\ntext Branch\n"},
      {"delete voucher", "key t\nwait 1\nkey d\nwait 2\n"},
      {"modify by account", "key t\nwait 1\nkey m\nwait 1\nkey a\nwait 2\n"},
      {"new account", "key a\nwait 1\nkey l\nwait 1\nkey n\nwait 1\ntext Branch\n"},
  };
  const auto before = Books4();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(drive / fixture::AcctmainDrive::kDataFolder);
    CopyData(*built, drive);
    Bookkeeper clerk = Clerk();
    clerk.Key("F8", 1).Raw(fixture::RetypeScript("1", 2)).Wait();
    for (int i = 0; i < 6; ++i) clerk.Key("Enter", 1);
    clerk.Key("y", 1).Raw(c.keys).Wait(70).Wait(2).Snap("game").Key("Esc", 2).Snap("after_game");
    // "n" would be the "New" of the Transactions menu; in the company menu
    // it does nothing.
    clerk.Key("n", 1);
    clerk.SelectCompany(0, "Asha", "secret");
    const fixture::AcctmainRun run = RunOpen(clerk.Script());
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 200);
    EXPECT_NE(run.TextDump("game").find("Turn: "), std::string::npos);
    std::istringstream trace(run.trace);
    std::vector<std::string> afterGame;
    bool inText = false, past = false;
    for (std::string line; std::getline(trace, line);) {
      if (line.find(" mode text") != std::string::npos) inText = true;
      if (inText && line.find(" mode graphics") != std::string::npos) past = true;
      if (past) afterGame.push_back(line);
    }
    std::string rest;
    for (const std::string& line : afterGame) rest += line + "\n";
    const std::size_t menu = rest.find("\"Company Menu\"");
    EXPECT_NE(menu, std::string::npos);
    // Nothing of the books ran between the game and the next log-in.
    const std::size_t login = rest.find("\"Cmp - Sunrise Traders\"");
    if (login == std::string::npos) {
      ADD_FAILURE() << "no log-in after the game";
      continue;
    }
    EXPECT_EQ(rest.substr(0, login).find("run vobk.dat"), std::string::npos) << rest.substr(0, login);
    EXPECT_EQ(rest.substr(0, login).find("Transactions Menu"), std::string::npos) << rest.substr(0, login);
    EXPECT_EQ(rest.substr(0, login).find("ACCOUNTS INFO"), std::string::npos) << rest.substr(0, login);
    EXPECT_FALSE(drive.HasData("ensif.dat"));
    EXPECT_FALSE(drive.HasData("grs.dat"));
    EXPECT_EQ(Books4(), before);
  }
}

TEST_F(RoadPanel, F4ShutsTheCompanyAndTheNextStartShowsTheCompanyMenu) {
  Bookkeeper clerk = Clerk();
  clerk.Key("F4", 2);
  const fixture::AcctmainRun run = RunOpen(clerk.Script());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CurrentCompany(), -1);
  Bookkeeper later = Clerk();
  later.LaterStart().Wait().Snap("company_menu").Quit();
  const fixture::AcctmainRun next = drive.Run(later.Script());
  ASSERT_EQ(next.status, 0) << next.output;
  EXPECT_TRUE(next.Drew("Company Menu"));
  EXPECT_FALSE(next.Drew("Cmp - Sunrise Traders"));
  EXPECT_FALSE(next.Drew("Main Menu"));
}

}  // namespace
}  // namespace road
