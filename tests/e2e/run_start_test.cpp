// What ./run.sh does after its build (tools/start.sh): with a display,
// acctmain at once in its window on the books of the drive folder; on a
// machine where no window can be shown, one line that says so, the demo road
// headless in a scratch drive with its pictures, never the user's books, and
// an end in good time. A script of one's own still runs on the user's books.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/headless/snapshot.h"
#include "platform/machine.h"
#include "tests/platform/xvfb_server.h"
#include "tests/support/acctmain_drive.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_text.h"

namespace {

namespace fs = std::filesystem;

const std::string kStart = std::string(ORVANTA_SOURCE_DIR) + "/tools/start.sh";

// A machine of its own: an empty home, temporary files inside the test's
// folder, the build of this test.
class RunStart : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.MakeFolder("home");
    folder.MakeFolder("tmp");
  }

  std::vector<std::pair<std::string, std::string>> Environment() const {
    return {{"HOME", folder / "home"},
            {"XDG_DATA_HOME", ""},
            {"ORVANTA_DRIVE_C", ""},
            {"TMPDIR", folder / "tmp"},
            {"BUILD_DIR", fs::path(fixture::ProgramFolder()).parent_path().string()},
            {"ORVANTA_FRONTEND", ""},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""}};
  }

  fixture::ProgramRun Start(std::vector<std::pair<std::string, std::string>> extra) const {
    fixture::RunOptions options;
    options.timeout_s = 180;
    options.environment = Environment();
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

TEST_F(RunStart, RunsTheDemoInAScratchDriveAndSaysWhereItsPicturesAre) {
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

// ORVANTA_FRONTEND in any letter case, as the platform reads it; a relative
// XDG_DATA_HOME is ignored, as the XDG rules say, and said so.
TEST_F(RunStart, AScriptOfOnesOwnRunsOnTheBooksOfTheDrive) {
  struct Case {
    const char* frontEnd;
    const char* dataHome;
    const char* note;  // on standard error
  };
  const Case cases[] = {
      {"headless", "", ""},
      {"HEADLESS", "", ""},
      {"Headless", "relative/data",
       "Orvanta: XDG_DATA_HOME \"relative/data\" is not an absolute path, so it is ignored"},
  };
  folder.WriteText("my.script", fixture::FirstStartScript() + "snap first\n" + "key Esc\nwait 1\nkey y\nwait 1\n" +
                                    fixture::ClosingScript());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frontEnd + std::string(" ") + c.dataHome);
    fs::remove_all(folder / "home");
    fs::remove_all(folder / "pictures");
    folder.MakeFolder("home");
    folder.MakeFolder("pictures");
    const fixture::ProgramRun run = Start({{"ORVANTA_FRONTEND", c.frontEnd},
                                           {"ORVANTA_SCRIPT", folder / "my.script"},
                                           {"ORVANTA_SNAPSHOTS", folder / "pictures"},
                                           {"XDG_DATA_HOME", c.dataHome}});
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("demo"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors.find(c.note), 0u) << run.errors;
    EXPECT_TRUE(folder.Exists("pictures/first.png"));
    // The books of the default drive folder: the program folder installed,
    // the data folder made by the first start.
    EXPECT_TRUE(folder.Exists("home/.local/share/orvanta/ORVANTA/acctmain"));
    EXPECT_TRUE(folder.Exists("home/.local/share/orvanta/ORVANTA/data/main.ppk"));
    EXPECT_FALSE(folder.Exists("relative")) << "a drive relative to where start.sh runs";
    EXPECT_FALSE(fs::exists(std::string(ORVANTA_SOURCE_DIR) + "/relative")) << "a drive in the source tree";
  }
}

// A DISPLAY is a name, never a command: its host part does not reach a
// shell's command line (where xdpyinfo is missing, start.sh asks the host
// itself).
TEST_F(RunStart, TheHostOfDisplayIsNeverRunAsACommand) {
  // A PATH of everything in /usr/bin but xdpyinfo.
  folder.MakeFolder("bin");
  for (const fs::directory_entry& entry : fs::directory_iterator("/usr/bin"))
    if (entry.path().filename() != "xdpyinfo")
      fs::create_symlink(entry.path(), folder / ("bin/" + entry.path().filename().string()));
  const std::string display = "a;touch " + (folder / "INJECTED") + ";#:0";
  const fixture::ProgramRun run = Start({{"DISPLAY", display}, {"PATH", folder / "bin"}});
  ASSERT_FALSE(run.timedOut);
  EXPECT_FALSE(folder.Exists("INJECTED")) << "the host part of DISPLAY ran as a command";
  EXPECT_EQ(run.output.rfind("Orvanta: the display " + display + " cannot be reached", 0), 0u) << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::string pictures = PicturesFolder(run.output);
  ASSERT_FALSE(pictures.empty());
  fs::remove_all(fs::path(pictures).parent_path());
}

// Without root, the packages that are missing are named; only what the
// programs need stops ./run.sh (hledger, say, serves a test alone).
TEST_F(RunStart, MissingPackagesStopOnlyTheCommandThatNeedsThem) {
  folder.MakeFolder("bin");
  folder.WriteText("bin/id", "#!/bin/sh\necho 1000\n");
  folder.WriteText("bin/dpkg-query",
                   "#!/bin/sh\n"
                   "for last; do :; done\n"
                   "for p in $FAKE_MISSING; do [ \"$p\" = \"$last\" ] && exit 1; done\n"
                   "printf 'install ok installed'\n");
  for (const char* file : {"bin/id", "bin/dpkg-query"}) fs::permissions(folder / file, fs::perms::owner_all);
  struct Case {
    const char* set;
    const char* missing;
    int status;
    const char* errors;
  };
  const Case cases[] = {
      {"run", "hledger", 0, ""},
      {"run", "hledger ledger cups-daemon xvfb libgtest-dev", 0, ""},
      {"test", "hledger", 0, "Not installed, and not needed to go on: hledger"},
      {"run", "cups-client", 0, "Not installed, and not needed to go on: cups-client"},
      {"run", "libsdl2-dev hledger", 1,
       "Missing packages; run as root:  apt-get update && apt-get install -y --no-install-recommends libsdl2-dev"},
      {"test", "libgtest-dev", 1,
       "Missing packages; run as root:  apt-get update && apt-get install -y --no-install-recommends libgtest-dev"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + ", missing " + c.missing);
    fixture::RunOptions options;
    options.timeout_s = 20;
    options.environment = {{"PATH", folder / "bin" + ":/usr/bin:/bin"}, {"FAKE_MISSING", c.missing}};
    options.arguments = {c.set};
    const fixture::ProgramRun run =
        fixture::RunProgramIn(folder.Path(), std::string(ORVANTA_SOURCE_DIR) + "/tools/install-deps.sh", options);
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (*c.errors == '\0') {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << run.errors;
    }
  }
}

// --help says how the command is used and names the settings, and starts
// nothing: no build, no test, no program.
TEST_F(RunStart, HelpOfTheTwoCommandsStartsNothing) {
  const std::string readme = fixture::ReadTextFile(std::string(ORVANTA_SOURCE_DIR) + "/README.md");
  const std::size_t settings = readme.find("## Settings");
  ASSERT_NE(settings, std::string::npos);
  std::vector<std::string> names;
  for (std::size_t at = readme.find("\n| `ORVANTA_", settings);
       at != std::string::npos && at < readme.find("\n## ", settings + 1); at = readme.find("\n| `ORVANTA_", at + 1))
    names.push_back(readme.substr(at + 4, readme.find('`', at + 4) - at - 4));
  ASSERT_GE(names.size(), 8u);
  for (const char* command : {"run.sh", "test.sh"}) {
    for (const char* argument : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(command) + " " + argument);
      const fixture::ProgramRun run = fixture::RunWithOnlyEnvironment(
          std::string(ORVANTA_SOURCE_DIR) + "/" + command, {argument}, folder.Path(),
          {"HOME=" + (folder / "home"), "BUILD_DIR=" + (folder / "no-build"), "TMPDIR=" + (folder / "tmp")}, 20);
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(run.output.rfind(std::string("usage: ./") + command + "\n", 0), 0u) << run.output;
      for (const std::string& name : names) EXPECT_NE(run.output.find(name), std::string::npos) << name;
      EXPECT_FALSE(folder.Exists("no-build")) << "it built";
      EXPECT_TRUE(fs::is_empty(folder / "home")) << "it started the system";
    }
  }
}

// The machine of a running program, read from its shared memory (named
// after the process that made it); false while there is none.
bool ReadMachine(pid_t pid, pc::Machine& machine) {
  const std::string prefix = "orvanta-" + std::to_string(pid) + "-";
  bool read = false;
  if (DIR* shm = opendir("/dev/shm")) {
    while (dirent* entry = readdir(shm)) {
      if (std::string(entry->d_name).rfind(prefix, 0) != 0) continue;
      const int fd = open((std::string("/dev/shm/") + entry->d_name).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      read = pread(fd, &machine, sizeof machine, 0) == static_cast<ssize_t>(sizeof machine);
      close(fd);
    }
    closedir(shm);
  }
  return read;
}

// The first start's question is on the screen.
bool AsksForTheDataFolder(const pc::Machine& machine) {
  std::string cells;
  for (const auto& row : machine.text)
    for (const pc::TextCell& cell : row) cells += static_cast<char>(cell.character);
  return cells.find("Proceed Anyway") != std::string::npos;
}

TEST_F(RunStart, WithADisplayOpensTheWindowAtOnceOnTheBooksOfTheDrive) {
  platformtest::Xvfb server;
  std::string why;
  if (!server.Start(why)) GTEST_SKIP() << why;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  for (const auto& [name, value] : Environment()) environment.push_back(name + "=" + value);
  environment.push_back("DISPLAY=" + server.display);
  environment.push_back("SDL_AUDIODRIVER=dummy");
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvanta-test-bus");
  std::vector<char*> envp;
  for (std::string& entry : environment)
    if (entry.rfind("ORVANTA_MACHINE=", 0) != 0 && entry.rfind("ORVANTA_SCRIPT=", 0) != 0) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "output").c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "errors").c_str(), O_WRONLY | O_CREAT, 0644);
  std::string program = kStart;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(failed, 0);

  // start.sh gives its process to acctmain, whose machine shows the window.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto machine = std::make_unique<pc::Machine>();
  bool asked = false;
  while (!asked && waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    asked = ReadMachine(pid, *machine) && AsksForTheDataFolder(*machine);
  }
  const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
  const int frontEnd = static_cast<int>(machine->frontEnd);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  const std::vector<uint8_t> errors = fixture::ReadHostFile(folder / "errors");
  ASSERT_TRUE(running) << std::string(errors.begin(), errors.end());
  ASSERT_TRUE(asked) << "acctmain never asked for its data folder";
  EXPECT_EQ(frontEnd, static_cast<int>(pc::FrontEnd::Window));
  EXPECT_TRUE(errors.empty()) << std::string(errors.begin(), errors.end());
  EXPECT_TRUE(folder.Exists("home/.local/share/orvanta/ORVANTA/acctmain"));
  EXPECT_TRUE(fs::is_empty(folder / "tmp"));
}

}  // namespace
