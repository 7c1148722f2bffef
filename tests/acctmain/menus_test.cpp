// The cascade of menus while a company is open: each sub-menu one step
// lower than its parent, hotkeys in either case, the key panel off while
// the modify route is chosen, Esc asking to quit, and the voucher query
// program started (or missed) from the program folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/acctmain/screens.h"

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
      "key d\nwait 1\nkey B\nwait 1\n"                           // Display Menu
      "key R\nwait 1\nkey Esc\nwait 1\n"                         // Printings, left
      "key Esc\nwait 1\nkey n\nwait 1\n";                        // Quit? No
  const AcctmainRun run = RunOpen(script);
  ASSERT_EQ(run.status, 0) << run.output;
  const int mainRow = TitleRow(run, "Main Menu");
  ASSERT_GT(mainRow, 0);
  EXPECT_EQ(TitleRow(run, "ACCOUNTS INFO"), mainRow + 14);
  EXPECT_EQ(TitleRow(run, "Transactions Menu"), mainRow + 14);
  EXPECT_EQ(TitleRow(run, "Select Entry Through"), mainRow + 28);
  EXPECT_EQ(TitleRow(run, "Display Menu"), mainRow + 14);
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

}  // namespace
