// The real posting program killed (SIGKILL) while it changes the book: at
// each of its writes to the entries file (before it, after it, or with only
// part of its bytes written) and at random moments of its run. After every
// kill the book reads whole, its trial balance ties, and the next posting
// goes through. ORVANTA_CRASH_TRIALS sets the trials per kill point
// (tests/crash/vobk_crash_long.sh runs 1,000).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tests/crash/traced_run.h"
#include "tests/crash/vobk_book.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using crashtest::BookCommand;

int TrialCount(int ciTrials) { return crashtest::CountFromEnvironment("ORVANTA_CRASH_TRIALS", ciTrials); }

class VobkCrash : public testing::TestWithParam<BookCommand> {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }

  // After a kill: the book as one of its whole states, then the next
  // posting through the real program, and the book with it. Empty when all
  // holds.
  std::string CheckAfterKill(const fixture::CompanyFolder& folder) {
    const BookCommand& command = GetParam();
    std::string failure = crashtest::CheckBook(folder.Path(), command);
    if (!failure.empty()) return "after the kill: " + failure;
    fixture::GlbContents glb;
    glb.commandCode = 11;
    glb.accountNames = {"Cash", "P&L A/C", "Sales", "Bank", "Rent"};
    folder.WriteGlbFile(glb);
    folder.WriteRequest(crashtest::NextPostingRequest());
    const fixture::ProgramRun next = fixture::RunProgramIn(folder.Path(), "vobk.dat");
    if (next.status != 0) return "the next posting failed: " + next.output;
    failure = crashtest::CheckBook(folder.Path(), command, {crashtest::NextPosting()});
    return failure.empty() ? failure : "after the next posting: " + failure;
  }

  std::mt19937_64 random{20261227};
};

TEST_P(VobkCrash, KilledAtEachWriteTheBookStaysWhole) {
  const BookCommand& command = GetParam();
  fixture::CompanyFolder folder;
  crashtest::PrepareBook(folder, command);
  const crashtest::TracedRun whole = crashtest::RunVobkTraced(folder.Path());
  if (!whole.traced) GTEST_SKIP() << crashtest::kNoTracing;
  ASSERT_EQ(whole.status, 0);
  ASSERT_FALSE(whole.points.empty());

  // Per write: killed before it, after it, with a quarter, a half and three
  // quarters of it written, then with random parts of it.
  const int trials = std::max(5, TrialCount(5));
  int runs = 0, failures = 0;
  for (std::size_t w = 0; w < whole.points.size(); ++w) {
    const int64_t size = static_cast<int64_t>(whole.points[w].bytes);
    for (int t = 0; t < trials; ++t) {
      crashtest::KillAt kill{static_cast<int>(w), -1, -1};
      if (t == 1) kill.keep = size;
      if (t >= 2 && t <= 4) kill.keep = std::max<int64_t>(1, size * (t - 1) / 4);
      if (t > 4 && size > 1) kill.keep = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(size - 1));
      crashtest::PrepareBook(folder, command);
      const crashtest::TracedRun cut = crashtest::RunVobkTraced(folder.Path(), kill);
      ++runs;
      std::string failure = cut.killed ? CheckAfterKill(folder) : "the run was not killed";
      if (failure.empty()) continue;
      if (++failures <= 3)
        ADD_FAILURE() << "write " << w << ", " << std::max<int64_t>(0, kill.keep) << " of " << size
                      << " bytes: " << failure;
    }
  }
  std::printf("kills at writes, command %d (%s): %zu write points, %d trials, %d failures\n", command.command,
              command.name.c_str(), whole.points.size(), runs, failures);
  EXPECT_EQ(failures, 0);
}

TEST_P(VobkCrash, KilledAtRandomMomentsTheBookStaysWhole) {
  const BookCommand& command = GetParam();
  fixture::CompanyFolder folder;
  crashtest::PrepareBook(folder, command);
  const crashtest::UntracedRun clean = crashtest::RunUntraced(crashtest::VobkIn(folder.Path()));
  ASSERT_EQ(clean.status, 0);
  const int64_t span = clean.microseconds;

  const int trials = TrialCount(10);
  int failures = 0, killed = 0;
  for (int t = 0; t < trials; ++t) {
    crashtest::PrepareBook(folder, command);
    const int64_t delay = static_cast<int64_t>(random() % static_cast<uint64_t>(span * 3 / 2 + 1));
    if (crashtest::RunUntraced(crashtest::VobkIn(folder.Path()), static_cast<long>(delay)).killed) ++killed;
    const std::string failure = CheckAfterKill(folder);
    if (failure.empty()) continue;
    if (++failures <= 3) ADD_FAILURE() << "killed after " << delay << " us: " << failure;
  }
  std::printf("kills at random moments, command %d (%s): %d trials (%d killed before the end), %d failures\n",
              command.command, command.name.c_str(), trials, killed, failures);
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, VobkCrash, testing::ValuesIn(crashtest::BookCommands()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
