// A child run on one machine: the child draws on the screen its parent left
// and reads the parent's scripted keys; the parent sees the drawing, puts its
// own screen back and reads the keys that are left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_process.h"
#include "tests/platform/dos_temp_folder.h"

namespace {

using dostest::TempFolder;

const std::string kChild = ORVANTA_TEST_CHILD;

// Starts the test program in a clean environment: a headless machine of its
// own, whatever the test process itself is attached to.
int RunOnFreshMachine(const TempFolder& folder, const std::vector<std::string>& roleArgs, int stdoutFd = -1,
                      const std::vector<std::string>& settings = {}) {
  std::vector<std::string> argv = {"env", "-i"};
  argv.insert(argv.end(), settings.begin(), settings.end());  // env's options first
  argv.insert(argv.end(),
              {"ORVANTA_FRONTEND=headless", "ORVANTA_SCRIPT=" + folder / "script", "ORVANTA_TRACE=" + folder / "trace",
               "ORVANTA_SNAPSHOTS=" + folder.Path(), "PATH=/usr/bin:/bin", kChild});
  argv.insert(argv.end(), roleArgs.begin(), roleArgs.end());
  pid_t pid = dos::StartProcess("/usr/bin/env", argv, -1, stdoutFd);
  if (pid < 0) return -1;
  return dos::WaitProcess(pid);
}

TEST(ChildRunTest, TheChildSharesTheParentsScreenAndKeys) {
  TempFolder folder;
  folder.WriteHostFile("script", "key a\nkey b\nkey c\nkey d\nkey Enter\n");
  ASSERT_EQ(RunOnFreshMachine(folder, {"parent", folder.Path()}), 0);

  EXPECT_EQ(folder.ReadHostFile("child.txt"),
            "graphics 1\n"
            "parent-drawing 4\n"  // the parent's red bar
            "keys 97 98\n");      // the first two scripted keys
  EXPECT_EQ(folder.ReadHostFile("parent.txt"),
            "status 5\n"
            "graphics 1\n"
            "child-drawing 2\n"   // the child's green bar stayed on the screen
            "restored 0 4\n"      // the parent's own picture is back
            "keys 99 100\n"       // the keys the child left
            "waitchar 10 -1\n");  // Enter as a line end, then at once as end of file

  std::string trace = folder.ReadHostFile("trace");
  std::size_t run = trace.find(" run platform_child_program\n");
  std::size_t end = trace.find(" end platform_child_program 5\n");
  EXPECT_NE(run, std::string::npos) << trace;
  EXPECT_NE(end, std::string::npos) << trace;
  EXPECT_LT(run, end);
}

TEST(ChildRunTest, StandardStreamsAlsoShowOnTheScreen) {
  TempFolder folder;
  folder.WriteHostFile("script", "");
  int out = open((folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(out, 0);
  int status = RunOnFreshMachine(folder, {"echo"}, out);
  close(out);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(folder.ReadHostFile("stdout"), "\nError: 1260 No such file or directory");
  std::string screen = folder.ReadHostFile("echo.txt");
  EXPECT_NE(screen.find("Error: 1260 No such file or directory"), std::string::npos) << screen;
  EXPECT_NE(screen.find("On the error stream"), std::string::npos) << screen;
}

TEST(ChildRunTest, OutputToAStreamNobodyReadsStillLetsTheProgramEnd) {
  TempFolder folder;
  folder.WriteHostFile("script", "");
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  close(fds[0]);
  int status = RunOnFreshMachine(folder, {"echo"}, fds[1]);
  close(fds[1]);
  EXPECT_EQ(status, 0);
  EXPECT_NE(folder.ReadHostFile("echo.txt").find("Error: 1260"), std::string::npos);
}

TEST(ChildRunTest, RelativeDriveAndPrinterSettingsHoldAfterAChangeOfDirectory) {
  TempFolder folder;
  folder.WriteHostFile("script", "");
  folder.MakeFolder("drive/start");
  // Started in a folder of the drive, with the drive and the printer named
  // from there.
  ASSERT_EQ(RunOnFreshMachine(
                folder, {"relative"}, -1,
                {"--chdir=" + (folder / "drive/start"), "ORVANTA_DRIVE_C=..", "ORVANTA_PRINTER=../../printed.txt"}),
            0);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "drive/Books"));
  EXPECT_EQ(folder.ReadHostFile("drive/NOTE.TXT"), "note");
  EXPECT_EQ(folder.ReadHostFile("printed.txt"), "page");
}

}  // namespace
