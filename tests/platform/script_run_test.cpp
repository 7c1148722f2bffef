// A script that cannot be run as written ends the run before the program
// takes any of it; a clock set back keeps the trace's times in order; a
// snapshot that cannot be written says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/dos_temp_folder.h"
#include "tests/platform/program_runner.h"

namespace {

using dostest::TempFolder;
using platformtest::ProgramRun;
using platformtest::RunProgram;

// Runs the test's child as a separate headless process and judges each run from outside, by its
// exit status, its error text and the files it leaves in a temporary folder. RunScript puts the
// script there and tells the child through environment variables where to find it and where to
// trace; the tests then read "keys", one decimal key code to a line, and "trace", whose lines
// begin with a time in milliseconds. Refused scripts must end with status 2 and an empty "keys";
// the other runs must reach status 0 with their keys delivered.
const std::string kChild = ORVANTA_TEST_CHILD;

// The test's child reads `keys` keys from the script and ends.
ProgramRun RunScript(const TempFolder& folder, const std::string& script, int keys,
                     std::vector<std::string> environment = {}) {
  folder.WriteHostFile("script", script);
  environment.insert(environment.end(), {"ORVANTA_FRONTEND=headless", "ORVANTA_SCRIPT=" + (folder / "script"),
                                         "ORVANTA_TRACE=" + (folder / "trace")});
  return RunProgram(kChild, {"keys", std::to_string(keys), folder / "keys"}, folder.Path(), environment);
}

struct BadScript {
  std::string name;
  std::string script;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of BadScript.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class BadScriptLine : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptLine, EndsTheRunNamingTheLine) {
  TempFolder folder;
  // Each script holds two good keys, in UnknownKey and Month13 both before the bad line, so a
  // child that checked lines only on reaching them would leave keys in the file.
  const ProgramRun run = RunScript(folder, GetParam().script, 2);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "Orvanta: " + GetParam().message + "\n");
  EXPECT_EQ(folder.ReadHostFile("keys"), "") << "the program took keys of a script that cannot run";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    ::testing::Values(BadScript{"UnknownCommand", "key a\njump 3\nkey b\n", "script line 2 not understood: jump 3"},
                      BadScript{"UnknownKey", "key a\nkey b\n\n  key Alt+Enterprise\n",
                                "script line 4 names no key: key Alt+Enterprise"},
                      BadScript{"ClickWithoutPlace", "click 10\nkey a\nkey b\n",
                                "script line 1 not understood: click 10"},
                      BadScript{"February30", "time 2025-02-30 10:00:00\nkey a\nkey b\n",
                                "script line 1 names no such date and time: time 2025-02-30 10:00:00"},
                      BadScript{"Hour24", "key a\ntime 2025-04-15 24:00:00\nkey b\n",
                                "script line 2 names no such date and time: time 2025-04-15 24:00:00"},
                      BadScript{"Month13", "key a\nkey b\ntime 2025-13-01 10:00:00\n",
                                "script line 3 names no such date and time: time 2025-13-01 10:00:00"},
                      // Numbers too large for the arithmetic behind them.
                      BadScript{"PositionBeyondAnyScreen", "move 5 8888888888888888\nkey a\nkey b\n",
                                "script line 1 not understood: move 5 8888888888888888"},
                      BadScript{"ClickBeyondAnyScreen", "key a\nclick 100001 5\nkey b\n",
                                "script line 2 not understood: click 100001 5"},
                      BadScript{"WaitOfAges", "key a\nwait 1e300\nkey b\n", "script line 2 not understood: wait 1e300"},
                      BadScript{"YearOfManyDigits", "time 2147483647-12-31 23:59:59\nkey a\nkey b\n",
                                "script line 1 names no such date and time: time 2147483647-12-31 23:59:59"}),
    [](const auto& test) { return test.param.name; });

TEST(ScriptClock, SetBackItKeepsTheTraceInOrder) {
  TempFolder folder;
  const ProgramRun run = RunScript(folder,
                                   "time 2025-04-15 10:00:00\nkey a\nwait 2\n"
                                   "time 2025-04-15 09:00:00\nkey b\n"
                                   "time 2024-02-29 23:59:59\nkey c\n",
                                   3);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(folder.ReadHostFile("keys"), "97\n98\n99\n");
  std::istringstream trace(folder.ReadHostFile("trace"));
  long long last = 0;
  int lines = 0;
  for (std::string line; std::getline(trace, line); ++lines) {
    // Reads the leading number and stops at the first character after it; a line without one
    // throws and fails the test.
    const long long at = std::stoll(line);
    EXPECT_GE(at, last) << line;
    last = at;
  }
  // An empty trace would pass the loop unchecked, so the count is needed too.
  EXPECT_EQ(lines, 3);
  EXPECT_GE(last, 2000) << "the two seconds waited still count";
}

TEST(ScriptTrace, ThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  TempFolder folder;
  // Has to exist before the child starts. Opening a folder for writing fails even for root, which
  // a permission bit would not ensure.
  ASSERT_EQ(mkdir((folder / "trace").c_str(), 0700), 0);  // a folder: no file can be opened there
  const ProgramRun run = RunScript(folder, "key a\nkey b\nkey c\n", 3);
  EXPECT_EQ(run.status, 0);
  // Comparing the whole text also proves that the message is not repeated for later keys.
  EXPECT_EQ(run.errors, "Orvanta: the trace file " + (folder / "trace") +
                            " cannot be written (Is a directory); the run goes on without it\n");
  EXPECT_EQ(folder.ReadHostFile("keys"), "97\n98\n99\n");
}

TEST(ScriptSnapshot, IntoAMissingFolderSaysWhy) {
  TempFolder folder;
  const ProgramRun run = RunScript(folder, "snap first\nkey a\n", 1, {"ORVANTA_SNAPSHOTS=" + (folder / "pictures")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "Orvanta: script line 1: snapshot \"first\" not written: the snapshot folder " +
                            (folder / "pictures") + ": No such file or directory\n");
  EXPECT_EQ(folder.ReadHostFile("keys"), "97\n");
}

}  // namespace
