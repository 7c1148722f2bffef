// The cascade of menus while a company is open: each sub-menu one step
// lower than its parent, hotkeys in either case, the key panel off while
// the modify route is chosen, Esc asking to quit, and the voucher query
// program started (or missed) from the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/acctmain/screens.h"
#include "tests/support/voucher_table.h"

namespace {

using fixture::AcctmainRun;

class Menus : public acctmain_test::OneCompany {
 protected:
  // The y at which a window's title was drawn.
  static int TitleRow(const AcctmainRun& run, const std::string& title) {
    std::istringstream in(run.trace);
    for (std::string line; std::getline(in, line);) {
      long long ms;
      int x, y, colour;
      char text[96] = {};
      if (std::sscanf(line.c_str(), "%lld text %d %d %d \"%95[^\"]\"", &ms, &x, &y, &colour, text) == 5 &&
          title == text)
        return y;
    }
    return -1;
  }
};

TEST_F(Menus, EachSubMenuOpensOneStepLowerAndComesBack) {
  const std::string script =
      "key a\nwait 1\nkey G\nwait 1\nkey b\nwait 1\nkey b\nwait 1\n"  // ACCOUNTS INFO, its groups, back twice
      "key T\nwait 1\nkey m\nwait 1\nkey F8\nwait 1\nkey Esc\nwait 1\nkey b\nwait 1\n"  // Select Entry Through
      "key d\nwait 1\nkey B\nwait 1\n"                                                  // Display Menu
      "key R\nwait 1\nkey Esc\nwait 1\n"                                                // Printings, left
      "key Esc\nwait 1\nkey n\nwait 1\n";                                               // Quit? No
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  const int mainRow = TitleRow(run, "Main Menu");
  ASSERT_GT(mainRow, 0);
  EXPECT_EQ(TitleRow(run, "ACCOUNTS INFO"), mainRow + 14);
  EXPECT_EQ(TitleRow(run, "Transactions Menu"), mainRow + 14);
  EXPECT_EQ(TitleRow(run, "Select Entry Through"), mainRow + 28);
  EXPECT_EQ(TitleRow(run, "Display Menu"), mainRow + 14);
  // The masters' and the printing menu's windows come from the same cascade.
  EXPECT_EQ(TitleRow(run, "Groups"), mainRow + 28);
  EXPECT_EQ(TitleRow(run, "Printing Menu"), mainRow + 14);
  // F8 did nothing while the route was chosen.
  EXPECT_FALSE(run.Drew("Settings"));
  // Esc in the main menu asked, No kept the menu; the quit then came from it.
  EXPECT_EQ(run.Showed("Quit From Orvanta ?"), 2);
}

TEST_F(Menus, TheVoucherQueryNeedsItsProgramFile) {
  // Without query.dat the run ends with the missing-child stop after the
  // shut-down.
  std::filesystem::remove(drive / "ORVANTA/query.dat");
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + acctmain_test::SelectScript() + "key t\nwait 1\nkey v\nwait 1\n" +
                "key Enter\nwait 1\n" + fixture::ClosingScript());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("\nFile Missing : C:\\ORVANTA\\query.dat"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Error: 1260"), std::string::npos) << run.output;
  const std::vector<std::string> children = run.ChildRuns();
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.back(), "end fima.dat 0");  // the clean-up still ran
}

// A query that dies while it lists (here its printer command kills it, in
// text mode): acctmain says so and is back in graphics mode, its menu
// drawn again, and the run goes on.
TEST_F(Menus, AVoucherQueryThatDiesIsSaidAndTheScreenRedrawn) {
  drive.WriteFile(
      std::string(fixture::AcctmainDrive::kDataFolder) + "/data1/ensif.dat",
      fixture::EntriesFileBytes({{fixture::Date(5, 5, 2024), 7, {fixture::Debit(0, 10), fixture::Credit(1, 10)}}}));
  drive.WriteText("killer", "#!/bin/sh\nkill -9 $PPID\n");
  std::filesystem::permissions(drive / "killer", std::filesystem::perms::owner_all);
  auto queryKey = [](const std::string& name) {
    std::string keys = "key " + name + "\n";
    for (int i = 0; i < 12; ++i) keys += "wait 1\n";
    return keys;
  };
  // Voucher number, All, to the printer.
  const std::string script = "key t\nwait 1\nkey v\nwait 1\n" + queryKey("F1") + queryKey("Enter") + queryKey("Down") +
                             queryKey("Enter") + "wait 5\nsnap failed\nkey Enter\nwait 1\nsnap after\nkey b\nwait 1\n";
  const AcctmainRun run =
      drive.Run(fixture::LaterStartScript() + acctmain_test::SelectScript() + script + fixture::QuitScript(),
                {{"ORVANTA_PRINTER", "|" + (drive / "killer")}});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::vector<std::string> children = run.ChildRuns();
  EXPECT_NE(std::find(children.begin(), children.end(), "end query.dat 137"), children.end());
  EXPECT_EQ(run.Showed("The Voucher Query Failed: query Stopped With Error 137"), 1);
  EXPECT_TRUE(std::filesystem::exists(run.Picture("after"))) << "a graphics screen after the message";
}

}  // namespace
