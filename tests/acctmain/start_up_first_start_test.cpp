// The first start in an empty drive and the end of a run: the data folder
// prompt, the readme offer, the banner, the company menu, "main.ppk", and
// the quit that leaves nothing of the run behind.
#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "tests/acctmain/screens.h"

using namespace common;

namespace {

using acctmain_test::CompareWithGolden;
using fixture::AcctmainDrive;

TEST(FirstStart, MakesTheDataFolderShowsTheBannerAndTheCompanyMenuAndQuitsClean) {
  AcctmainDrive drive;
  const std::string script =
      "snap prompt\nkey y\nwait 1\nsnap readme\nkey n\nwait 2\nsnap banner\nwait 4\n"
      "snap company_menu\nkey Esc\nwait 1\nsnap quit\nkey y\nwait 200\nsnap closing\nkey Enter\n";
  const fixture::AcctmainRun run = drive.Run(script);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;

  const std::string prompt = run.TextDump("prompt");
  EXPECT_NE(prompt.find("Directory Missing:C:\\ORVANTA\\data"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("No Earlier Data Will Be Accessed. Proceed Anyway(Y/N)"), std::string::npos) << prompt;
  EXPECT_NE(run.TextDump("readme").find("See Readme On First Run Of"), std::string::npos);
  EXPECT_TRUE(run.Drew("See terms.txt, working.txt, readme.txt files for help"));
  EXPECT_TRUE(run.Drew("Company Menu"));
  EXPECT_NE(run.TextDump("closing").find("Thank you for"), std::string::npos) << run.TextDump("closing");
  EXPECT_EQ(CompareWithGolden(run, "banner"), "");
  EXPECT_EQ(CompareWithGolden(run, "company_menu"), "");

  // fima made the empty list; the quit with no company open left it so.
  const std::vector<uint8_t> list = drive.DataFile("main.ppk");
  ASSERT_EQ(list.size(), kCompanyListSize);
  EXPECT_EQ(list, EncodeCompanyList(CompanyList::Create()));
  EXPECT_FALSE(drive.HasData("glbdat"));
  EXPECT_FALSE(drive.HasData("prsc"));
  const std::vector<std::string> children = run.ChildRuns();
  ASSERT_EQ(children.size(), 6u);
  EXPECT_EQ(children[4], "run fima.dat");
  EXPECT_EQ(children[5], "end fima.dat 0");
}

TEST(FirstStart, NoAtThePromptEndsAtOnceAfterTheShutDown) {
  AcctmainDrive drive;
  const fixture::AcctmainRun run = drive.Run("key n\nwait 1\n" + fixture::ClosingScript());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(drive.Exists(AcctmainDrive::kDataFolder));
  // Only the clean-up ran.
  const std::vector<std::string> children = run.ChildRuns();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[1], "end fima.dat 0");
}

TEST(FirstStart, AnExtendedKeyAtThePromptBeeps) {
  AcctmainDrive drive;
  const fixture::AcctmainRun run = drive.Run("key F1\nwait 1\nkey n\nwait 1\n" + fixture::ClosingScript());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.trace.find("tone 100 30"), std::string::npos);
  EXPECT_FALSE(drive.Exists(AcctmainDrive::kDataFolder));
}

}  // namespace
