// What a program finds when it starts: the front end it gets (a window only
// on a display that shows one, any case of ORVANTA_FRONTEND, no noise from a
// missing sound card), a child with the core alone (no SDL in it), and the
// drive folders it must start in.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/platform/dos_temp_folder.h"
#include "tests/platform/program_runner.h"
#include "tests/platform/xvfb_server.h"

namespace {

using dostest::TempFolder;
using platformtest::ProgramRun;
using platformtest::RunProgram;

const std::string kChild = ORVANTA_TEST_CHILD;
constexpr const char* kStartRunVariable = "ORVANTA_START_RUN";
// A display nobody serves, and a Wayland socket that is not there.
constexpr const char* kDeadDisplay = ":7919";

// This test program again, as the first program of a run with the window
// front end linked: it writes the front end it got into `found`.
ProgramRun RunWithWindowLinked(const TempFolder& folder, std::vector<std::string> environment) {
  environment.push_back(std::string(kStartRunVariable) + "=" + (folder / "found"));
  environment.push_back("HOME=" + folder.Path());
  // SDL talks to no session bus of the user's: libdbus gives up at once.
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvanta-test-bus");
  return RunProgram("/proc/self/exe", {"--gtest_filter=ProgramStartRun.WritesItsFrontEnd"}, folder.Path(), environment);
}

TEST(ProgramStartRun, WritesItsFrontEnd) {
  const char* found = std::getenv(kStartRunVariable);
  if (found == nullptr) GTEST_SKIP() << "runs only as the program of the start tests";
  pc::Start("start_run");
  std::ofstream(found) << (pc::IsHeadless() ? "headless" : "window") << "\n";
}

struct FrontEndCase {
  std::string name;
  std::vector<std::string> environment;
  std::string frontEnd;
  std::string errors;         // all of standard error
  bool runtimeFolder = true;  // XDG_RUNTIME_DIR names an empty folder
  bool scripted = true;       // ORVANTA_SCRIPT names an empty script
  int status = 0;
};

void PrintTo(const FrontEndCase& c, std::ostream* os) { *os << c.name; }

class FrontEndWithoutADisplay : public ::testing::TestWithParam<FrontEndCase> {};

TEST_P(FrontEndWithoutADisplay, IsHeadlessWithItsOneLineNote) {
  TempFolder folder;
  std::vector<std::string> environment = GetParam().environment;
  if (GetParam().runtimeFolder) environment.push_back("XDG_RUNTIME_DIR=" + folder.Path());
  if (GetParam().scripted) {
    std::ofstream(folder / "empty.script").flush();
    environment.push_back("ORVANTA_SCRIPT=" + (folder / "empty.script"));
  }
  const ProgramRun run = RunWithWindowLinked(folder, environment);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, GetParam().status) << run.errors;
  const std::string expected = GetParam().frontEnd.empty() ? "" : GetParam().frontEnd + "\n";
  EXPECT_EQ(folder.ReadHostFile("found"), expected);
  EXPECT_EQ(run.errors, GetParam().errors);
}

const std::string kNoDisplayNote = "Orvanta: no display can be opened; running headless\n";

INSTANTIATE_TEST_SUITE_P(
    Settings, FrontEndWithoutADisplay,
    ::testing::Values(FrontEndCase{"NoDisplayNamed", {}, "headless", kNoDisplayNote},
                      // SDL would fall back on a driver that shows nothing.
                      FrontEndCase{"UnreachableDisplays",
                                   {std::string("DISPLAY=") + kDeadDisplay, "WAYLAND_DISPLAY=orvanta-no-such-display"},
                                   "headless",
                                   kNoDisplayNote},
                      // Nothing but the X display named is tried (Wayland's library would
                      // complain of the missing runtime folder).
                      FrontEndCase{"UnreachableX11WithoutARuntimeFolder",
                                   {std::string("DISPLAY=") + kDeadDisplay},
                                   "headless",
                                   kNoDisplayNote,
                                   false},
                      FrontEndCase{"WindowInCapitals",
                                   {"ORVANTA_FRONTEND=Window", std::string("DISPLAY=") + kDeadDisplay},
                                   "headless",
                                   kNoDisplayNote},
                      FrontEndCase{"HeadlessInCapitals", {"ORVANTA_FRONTEND=HEADLESS"}, "headless", ""},
                      // Nothing could be pressed: the program is not started at all.
                      FrontEndCase{
                          "NoDisplayAndNoScript",
                          {std::string("DISPLAY=") + kDeadDisplay},
                          "",
                          "Orvanta: no display can be opened, and a run without one needs ORVANTA_SCRIPT; start_run is "
                          "not started\n",
                          true,
                          false,
                          1},
                      FrontEndCase{"DriverThatShowsNothing",
                                   {std::string("DISPLAY=") + kDeadDisplay, "SDL_VIDEODRIVER=offscreen"},
                                   "headless",
                                   kNoDisplayNote}),
    [](const auto& test) { return test.param.name; });

// A machine without a sound card or sound server: the window opens, the
// speaker stays silent, and nothing is written on the terminal.
TEST(FrontEndOnADisplay, OpensTheWindowWithoutNoiseWhenThereIsNoSound) {
  struct stat st;
  if (stat("/dev/snd", &st) == 0) GTEST_SKIP() << "this machine has sound devices";
  platformtest::Xvfb server;
  std::string why;
  if (!server.Start(why)) GTEST_SKIP() << why;
  for (const char* asked : {"", "WINDOW"}) {
    TempFolder folder;  // an empty runtime folder: no sound server in it
    std::vector<std::string> environment = {"DISPLAY=" + server.display, "XDG_RUNTIME_DIR=" + folder.Path()};
    if (*asked) environment.push_back(std::string("ORVANTA_FRONTEND=") + asked);
    const ProgramRun run = RunWithWindowLinked(folder, environment);
    EXPECT_EQ(run.status, 0) << asked;
    EXPECT_EQ(folder.ReadHostFile("found"), "window\n") << asked;
    EXPECT_EQ(run.errors, "") << asked;
  }
}

// A child links the core alone; started first, it runs headless.
TEST(ChildProgramStart, LoadsNoSdlAndRunsHeadless) {
  TempFolder folder;
  ProgramRun run = RunProgram(kChild, {"start", folder / "found"}, folder.Path(), {"ORVANTA_FRONTEND=headless"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::string found = folder.ReadHostFile("found");
  EXPECT_EQ(found.substr(0, found.find('\n', found.find('\n') + 1) + 1), "headless\nsdl not loaded\n");

  run = RunProgram(kChild, {"start", folder / "found"}, folder.Path(), {std::string("DISPLAY=") + kDeadDisplay});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "Orvanta: start has no window front end; running headless\n");
  found = folder.ReadHostFile("found");
  EXPECT_EQ(found.substr(0, found.find('\n', found.find('\n') + 1) + 1), "headless\nsdl not loaded\n");
}

struct DriveCase {
  std::string name;
  std::string startIn;  // below the test's folder
  std::vector<std::string> settings;
  std::string message;  // on standard error; "" for a run that starts
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class DriveFoldersAtStart : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveFoldersAtStart, EndTheProgramWithAMessageWhenUnusable) {
  TempFolder folder;
  folder.MakeFolder("drive/books");
  folder.WriteHostFile("file", "");
  const DriveCase& c = GetParam();
  std::vector<std::string> environment = {"ORVANTA_FRONTEND=headless"};
  for (const std::string& setting : c.settings) {
    const std::size_t at = setting.find('=') + 1;
    environment.push_back(setting.substr(0, at) + (folder / setting.substr(at)));
  }
  const ProgramRun run = RunProgram(kChild, {"start", folder / "found"}, folder / c.startIn, environment);
  if (c.message.empty()) {
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(folder.ReadHostFile("found"), "headless\nsdl not loaded\nC:\\BOOKS\n");
    return;
  }
  EXPECT_EQ(run.status, 1);
  std::string expected = c.message;
  for (std::size_t at; (at = expected.find("FOLDER")) != std::string::npos;) expected.replace(at, 6, folder.Path());
  EXPECT_EQ(run.errors, "Orvanta: " + expected + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "found")) << "the program went on";
}

INSTANTIATE_TEST_SUITE_P(
    Drives, DriveFoldersAtStart,
    ::testing::Values(
        DriveCase{"InsideTheDrive", "drive/books", {"ORVANTA_DRIVE_C=drive"}, ""},
        DriveCase{"OutsideTheDrive",
                  "",
                  {"ORVANTA_DRIVE_C=drive"},
                  "the current folder FOLDER is outside drive C: (FOLDER/drive); start the program in a folder "
                  "of the drive"},
        DriveCase{"MissingDriveC",
                  "",
                  {"ORVANTA_DRIVE_C=missing"},
                  "the folder FOLDER/missing of drive C: (ORVANTA_DRIVE_C) cannot be used: No such file or "
                  "directory"},
        DriveCase{"DriveCIsAFile",
                  "",
                  {"ORVANTA_DRIVE_C=file"},
                  "the folder FOLDER/file of drive C: (ORVANTA_DRIVE_C) is not a folder"},
        DriveCase{"MissingDriveA",
                  "drive/books",
                  {"ORVANTA_DRIVE_C=drive", "ORVANTA_DRIVE_A=floppy"},
                  "the folder FOLDER/floppy of drive A: (ORVANTA_DRIVE_A) cannot be used: No such file or "
                  "directory"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
