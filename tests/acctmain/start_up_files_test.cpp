// Start-ups that stop: a program folder whose path does not fit the data
// folder's slot, and a title picture fima cannot send.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/acctmain/screens.h"

namespace {

using fixture::AcctmainDrive;
using fixture::AcctmainRun;

TEST(StartUpPaths, AFolderTooDeepForTheDataPathStopsBeforeAnythingRuns) {
  AcctmainDrive drive;
  // C:\ and 86 characters of folders: no room left for "\data".
  const std::string deep = std::string(40, 'A') + "/" + std::string(45, 'B');
  drive.MakeFolder(deep);
  // The program is started from the deep folder itself, so its files must be there too;
  // copy_symlinks copies a link as a link, not the file it points to.
  for (const char* file : {"acctmain", "fima.dat", "vobk.dat", "rpto.dat", "logo"})
    std::filesystem::copy(drive / (std::string(AcctmainDrive::kProgramFolder) + "/" + file),
                          drive / (deep + "/" + file), std::filesystem::copy_options::copy_symlinks);
  fixture::RunOptions options;
  options.script = "key Enter\n";
  // This run bypasses drive.Run, so the test names the folder that stands for drive C itself.
  options.environment = {{"ORVANTA_DRIVE_C", drive.Path()}};
  const fixture::ProgramRun run = fixture::RunProgramIn(drive / deep, "acctmain", options);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("Path Too Long"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Error: 35"), std::string::npos) << run.output;
  // The stop must come before the data folder is made, so none may be left behind.
  EXPECT_FALSE(drive.Exists(deep + "/data"));
}

TEST(StartUpPaths, AMissingTitlePictureEndsTheProgramAfterFimasMessage) {
  AcctmainDrive drive;
  std::filesystem::remove(drive / (std::string(AcctmainDrive::kProgramFolder) + "/logo"));
  const AcctmainRun run = drive.Run(fixture::FirstStartScript() + "key Enter\nwait 1\n" + fixture::ClosingScript());
  // Unlike the path error, which exits with 1, this ending counts as a normal close.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Showed("Error File Missing C:\\ORVANTA\\logo"), 1);
  EXPECT_FALSE(run.Drew("Company Menu"));
  const std::vector<std::string> children = run.ChildRuns();
  // Calling back() on an empty vector is undefined, so the test stops here if no child ran.
  ASSERT_FALSE(children.empty());
  // The last child to end is fima with status 0, even after the picture failed.
  EXPECT_EQ(children.back(), "end fima.dat 0");
}

}  // namespace
