/*
 * Checks how a simulated machine is shared between processes and how its settings reach a new one.
 * The MachineRun tests start this same program again with a filter for one MachineChild test, and
 * the environment variables decide whether that child joins the parent's machine or makes its own.
 * The child's exit status carries the verdict back, and a result file carries a name where one is
 * needed. Changes to the environment must be undone, since later tests in this process inherit
 * them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/script.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs one test of this program in a new process (a child program of the
// run, as far as the machine is concerned); its exit status.
int RunSelf(const char* test, const char* resultFile = "") {
  // Written out before the fork so that the parent's buffered output comes ahead of the child's.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("ORVANTA_P1_CHILD", "1", 1);
    setenv("ORVANTA_P1_RESULT", resultFile, 1);
    std::string filter = std::string("--gtest_filter=") + test;
    execl("/proc/self/exe", "platform_tests", filter.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl failed. _exit leaves out the exit handlers copied from the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no normal exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets the child tests skip themselves in an ordinary run, where no parent has prepared their
// environment.
bool AsChild() { return std::getenv("ORVANTA_P1_CHILD") != nullptr; }

class MachineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ORVANTA_FRONTEND", "headless", 1);
    pc::Start("platform_tests");
    kbd::Flush();
  }
  void TearDown() override {
    unsetenv("ORVANTA_SCRIPT");  // the script's folder goes with the test
  }
  fixture::TempFolder folderOfTheTest_{"orvanta-machine"};
  // Must stay below the folder object: members are initialised in order of declaration, and this
  // one reads the path from it.
  const std::string folder_ = folderOfTheTest_.Path();
};

TEST_F(MachineRun, AChildProgramTakesTheNextEventsOfTheSameScript) {
  std::string script = folder_ + "/input.script";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before it is loaded.
  std::ofstream(script) << "key a\nkey b\nkey c\n";
  ASSERT_TRUE(headless::LoadScript(script.c_str(), true));
  EXPECT_EQ(kbd::ReadKey(), 'a');
  // The child must take exactly 'b': the parent has read 'a' and finds 'c' next.
  EXPECT_EQ(RunSelf("MachineChild.ReadsTheNextKey"), 0);
  EXPECT_EQ(kbd::ReadKey(), 'c');
}

TEST_F(MachineRun, AProgramStartedAloneMakesItsOwnMachineAndRemovesIt) {
  std::string result = folder_ + "/name.txt";
  // A copy is needed, because the setenv below can invalidate the pointer that getenv returned.
  std::string inherited = std::getenv(pc::kMachineVariable);
  setenv(pc::kMachineVariable, "/orvanta-no-such-machine", 1);
  int status = RunSelf("MachineChild.StartsAlone", result.c_str());
  // Put back before the checks, so that a failed assertion cannot leave later tests with the wrong
  // machine.
  setenv(pc::kMachineVariable, inherited.c_str(), 1);
  EXPECT_EQ(status, 0);
  std::string name;
  std::ifstream(result) >> name;
  ASSERT_FALSE(name.empty());
  EXPECT_NE(name, inherited);
  EXPECT_FALSE(std::filesystem::exists("/dev/shm" + name)) << "the segment outlived its creator";
  EXPECT_TRUE(std::filesystem::exists("/dev/shm" + inherited));
}

// Runs a child test on a machine of its own, with extra settings.
int RunAlone(const char* test, const char* variable, const char* value) {
  std::string inherited = std::getenv(pc::kMachineVariable);
  std::string script = std::getenv("ORVANTA_SCRIPT") ? std::getenv("ORVANTA_SCRIPT") : "";
  // With neither variable set, the child can join no machine and finds no script.
  unsetenv(pc::kMachineVariable);
  unsetenv("ORVANTA_SCRIPT");
  setenv(variable, value, 1);
  int status = RunSelf(test);
  unsetenv(variable);
  setenv(pc::kMachineVariable, inherited.c_str(), 1);
  if (!script.empty()) setenv("ORVANTA_SCRIPT", script.c_str(), 1);
  return status;
}

TEST_F(MachineRun, WithoutAScriptAWaitForAKeyEndsTheRunWithStatus2) {
  // Status 2 has to come from the machine itself: if the read returned, the child's failed test
  // would make gtest exit with 1.
  EXPECT_EQ(RunAlone("MachineChild.WaitsForAKey", "ORVANTA_P1_UNUSED", "1"), 2);
}

TEST_F(MachineRun, ASettingOfNoMouseMakesResetAnswerZero) {
  EXPECT_EQ(RunAlone("MachineChild.HasNoMouse", "ORVANTA_MOUSE", "0"), 0);
}

// The child sides of the tests above.
TEST(MachineChild, ReadsTheNextKey) {
  if (!AsChild()) GTEST_SKIP() << "runs only as a child of MachineRun";
  pc::Start("child");
  EXPECT_EQ(kbd::ReadKey(), 'b');
  EXPECT_FALSE(kbd::KeyWaiting());  // releases 'c' for the parent
}

TEST(MachineChild, StartsAlone) {
  if (!AsChild()) GTEST_SKIP() << "runs only as a child of MachineRun";
  pc::Start("alone");
  // The process that creates a machine is recorded as its owner.
  EXPECT_EQ(pc::Get().ownerPid, getpid());
  std::ofstream(std::getenv("ORVANTA_P1_RESULT")) << std::getenv(pc::kMachineVariable);
}

TEST(MachineChild, WaitsForAKey) {
  if (!AsChild()) GTEST_SKIP() << "runs only as a child of MachineRun";
  pc::Start("waiting");
  EXPECT_TRUE(pc::ScriptUsedUp());
  // Expected to end the process, so the next line runs only if the wait wrongly returns.
  kbd::ReadKey();
  ADD_FAILURE() << "the read came back without a key";
}

TEST(MachineChild, HasNoMouse) {
  if (!AsChild()) GTEST_SKIP() << "runs only as a child of MachineRun";
  pc::Start("no mouse");
  // All registers are zero, so this is function 0, the reset; without a mouse ax stays 0.
  mouse::Registers regs{};
  mouse::Interrupt(regs);
  EXPECT_EQ(regs.ax, 0);
}

}  // namespace
