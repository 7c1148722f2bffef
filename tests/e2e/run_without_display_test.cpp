// What ./run.sh does after its build (tools/start.sh) on a machine where no
// window can be shown: one line that says so, the demo road headless in a
// scratch drive with its pictures, never the user's books, and an end in
// good time. A script of one's own still runs on the user's books.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/snapshot.h"
#include "tests/support/acctmain_drive.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kStart = std::string(ORVANTA_SOURCE_DIR) + "/tools/start.sh";

// A machine of its own: an empty home, temporary files inside the test's
// folder, the build of this test.
class RunWithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeFolder("home");
    folder.MakeFolder("tmp");
  }

  fixture::ProgramRun Start(std::vector<std::pair<std::string, std::string>> extra) const {
    fixture::RunOptions options;
    options.timeout_s = 180;
    options.environment = {{"HOME", folder / "home"},
                           {"XDG_DATA_HOME", ""},
                           {"ORVANTA_DRIVE_C", ""},
                           {"TMPDIR", folder / "tmp"},
                           {"BUILD_DIR", fs::path(fixture::ProgramFolder()).parent_path().string()},
                           {"ORVANTA_FRONTEND", ""},
                           {"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""}};
    for (auto& entry : extra) options.environment.push_back(std::move(entry));
    return fixture::RunProgramIn(folder.Path(), kStart, options);
  }

  // The folder named after "Pictures of its screens: ".
  static std::string PicturesFolder(const std::string& output) {
    const std::string mark = "Pictures of its screens: ";
    const std::size_t at = output.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t end = output.find('\n', at);
    return output.substr(at + mark.size(), end - at - mark.size());
  }

  fixture::TempFolder folder{"orvanta-no-display"};
};

TEST_F(RunWithoutDisplay, RunsTheDemoInAScratchDriveAndSaysWhereItsPicturesAre) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> environment;
    const char* note;
  };
  const Case cases[] = {
      {"no display named", {}, "Orvanta: no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {"an X display that does not answer", {{"DISPLAY", ":987"}}, "Orvanta: the display :987 cannot be reached"},
      {"a Wayland display that is not there",
       {{"WAYLAND_DISPLAY", "wayland-orvanta-test"}, {"XDG_RUNTIME_DIR", folder / "tmp"}},
       "Orvanta: the Wayland display wayland-orvanta-test cannot be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fixture::ProgramRun run = Start(c.environment);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // One line of why, then the demo's own lines.
    EXPECT_EQ(run.output.rfind(c.note, 0), 0u) << run.output;
    EXPECT_NE(run.output.find("scratch drive"), std::string::npos);
    EXPECT_NE(run.output.find("ORVANTA_FRONTEND=headless ORVANTA_SCRIPT="), std::string::npos) << run.output;

    const std::string pictures = PicturesFolder(run.output);
    ASSERT_FALSE(pictures.empty()) << run.output;
    EXPECT_EQ(pictures.rfind(folder / "tmp/", 0), 0u) << pictures;
    for (const char* name : {"main_menu", "voucher", "trial_balance", "ledger", "balance_sheet"}) {
      int width = 0, height = 0;
      std::vector<uint32_t> pixels;
      ASSERT_TRUE(headless::ReadPng(pictures + "/" + name + ".png", width, height, pixels)) << name;
      EXPECT_EQ(width, 640);
      EXPECT_EQ(height, 480);
      std::size_t unlike = 0;
      for (uint32_t p : pixels) unlike += p != pixels[0];
      EXPECT_GT(unlike, pixels.size() / 50) << name << " is nearly blank";
    }
    // Beside the pictures the scratch drive is gone; nothing was made in
    // the home.
    fs::remove_all(pictures);
    const fs::path scratch = fs::path(pictures).parent_path();
    EXPECT_TRUE(fs::is_empty(scratch)) << "left in " << scratch;
    fs::remove_all(scratch);
    EXPECT_TRUE(fs::is_empty(folder / "tmp")) << "left in tmp";
    EXPECT_TRUE(fs::is_empty(folder / "home")) << "the home was written";
  }
}

TEST_F(RunWithoutDisplay, AScriptOfOnesOwnRunsOnTheBooksOfTheDrive) {
  folder.WriteText("my.script", fixture::FirstStartScript() + "snap first\n" + "key Esc\nwait 1\nkey y\nwait 1\n" +
                                    fixture::ClosingScript());
  folder.MakeFolder("pictures");
  const fixture::ProgramRun run = Start({{"ORVANTA_FRONTEND", "headless"},
                                         {"ORVANTA_SCRIPT", folder / "my.script"},
                                         {"ORVANTA_SNAPSHOTS", folder / "pictures"}});
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(run.output.find("demo"), std::string::npos) << run.output;
  EXPECT_TRUE(folder.Exists("pictures/first.png"));
  // The books of the default drive folder: the program folder installed,
  // the data folder made by the first start.
  EXPECT_TRUE(folder.Exists("home/.local/share/orvanta/ORVANTA/acctmain"));
  EXPECT_TRUE(folder.Exists("home/.local/share/orvanta/ORVANTA/data/main.ppk"));
}

}  // namespace
