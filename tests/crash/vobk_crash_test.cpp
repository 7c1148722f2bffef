// The real posting program killed (SIGKILL) while it changes the book: at
// each of its calls that change a file of the company folder (the writes to
// the entries file and to the undo journal, the journal's rename and
// removal: before the call, after it, or with only part of its bytes
// written) and at random moments of its run; then the next program that
// opens the book (the day book or the query program), itself killed while
// it undoes the change and run again; and a disk that starts refusing every
// write at any point. After the next run the changed voucher is there once,
// old or new, never lost and never twice, no journal is left, the trial
// balance ties, and the next posting goes through. A report, for its part,
// changes nothing but its reply. ORVANTA_CRASH_TRIALS sets the trials per
// kill point (tests/crash/vobk_crash_long.sh runs 1,000).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "entries/entries_journal.h"
#include "tests/crash/traced_run.h"
#include "tests/crash/vobk_book.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using crashtest::BookCommand;
using crashtest::BookOutcome;

int TrialCount(int ciTrials) { return crashtest::CountFromEnvironment("ORVANTA_CRASH_TRIALS", ciTrials); }

class VobkCrash : public testing::TestWithParam<BookCommand> {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }

  // The book as the next program leaves it: one of its whole states, no
  // journal. Empty when all holds.
  std::string CheckBookAfterNextRun(int status) {
    if (status != 0) return "the next program ended with " + std::to_string(status);
    if (folder.Exists(entries::kEntriesJournalName)) return "the next program left the journal";
    const std::string failure = crashtest::CheckBook(folder.Path(), GetParam());
    return failure.empty() ? failure : "after the next run: " + failure;
  }

  // After a cut run: the next program opens the book, the changed voucher
  // is counted as it then reads, the book is checked, then the next posting
  // through the real program, and the book with it. Empty when all holds.
  std::string CheckAfterKill(int trial) {
    const BookCommand& command = GetParam();
    const int status = crashtest::RunUntraced(crashtest::NextProgramIn(folder, trial)).status;
    tally.Add(crashtest::ClassifyBook(folder.Path(), command));
    std::string failure = CheckBookAfterNextRun(status);
    if (!failure.empty()) return failure;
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

  void PrintTally(const char* what, int points, int trials) {
    std::printf("%s, command %d (%s): %d kill points, %d trials; after the next run: %s\n", what, GetParam().command,
                GetParam().name.c_str(), points, trials, tally.Text().c_str());
  }

  // The command on the book as it was, traced: its calls that change a
  // file of the folder are the write points.
  crashtest::TracedRun RunOnTheBook(const crashtest::KillAt& kill = {}) {
    crashtest::PrepareBook(folder, GetParam());
    return crashtest::RunTraced(crashtest::VobkIn(folder.Path()), crashtest::FolderChanges(folder.Path()), kill);
  }

  fixture::CompanyFolder folder;
  std::mt19937_64 random{20261227};
  crashtest::OutcomeTally tally;
};

TEST_P(VobkCrash, KilledAtEachWriteTheBookStaysWhole) {
  const crashtest::TracedRun whole = RunOnTheBook();
  if (!whole.traced) GTEST_SKIP() << crashtest::kNoTracing;
  ASSERT_EQ(whole.status, 0);
  ASSERT_FALSE(whole.points.empty());

  // Per write point: killed before it, after it, with a quarter, a half and
  // three quarters of it written, then with random parts of it.
  const int trials = std::max(5, TrialCount(5));
  int runs = 0, failures = 0;
  for (std::size_t w = 0; w < whole.points.size(); ++w) {
    const int64_t size = static_cast<int64_t>(whole.points[w].bytes);
    for (int t = 0; t < trials; ++t) {
      crashtest::KillAt kill{static_cast<int>(w), -1, -1};
      if (t == 1) kill.keep = size;
      if (t >= 2 && t <= 4) kill.keep = std::max<int64_t>(1, size * (t - 1) / 4);
      if (t > 4 && size > 1) kill.keep = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(size - 1));
      const crashtest::TracedRun cut = RunOnTheBook(kill);
      std::string failure = cut.killed ? CheckAfterKill(runs) : "the run was not killed";
      ++runs;
      if (failure.empty()) continue;
      if (++failures <= 3)
        ADD_FAILURE() << "point " << w << " (" << whole.points[w].call << " " << whole.points[w].path << "), "
                      << std::max<int64_t>(0, kill.keep) << " of " << size << " bytes: " << failure;
    }
  }
  PrintTally("kills at writes", static_cast<int>(whole.points.size()), runs);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(tally.Of(BookOutcome::Lost) + tally.Of(BookOutcome::Twice) + tally.Of(BookOutcome::Other), 0);
}

TEST_P(VobkCrash, KilledAtRandomMomentsTheBookStaysWhole) {
  const BookCommand& command = GetParam();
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
    const std::string failure = CheckAfterKill(t);
    if (failure.empty()) continue;
    if (++failures <= 3) ADD_FAILURE() << "killed after " << delay << " us: " << failure;
  }
  std::printf(
      "kills at random moments, command %d (%s): %d trials (%d killed before the end); after the next run: %s\n",
      command.command, command.name.c_str(), trials, killed, tally.Text().c_str());
  EXPECT_EQ(failures, 0);
}

// Killed at each point where the journal is on disk, then the next program
// killed at each of its own write points while it undoes the change, then
// run again: the undo is finished, the book whole.
class VobkUndoCrash : public VobkCrash {};

TEST_P(VobkUndoCrash, KilledWhileTheNextProgramUndoesTheChange) {
  const BookCommand& command = GetParam();
  const crashtest::TracedRun whole = RunOnTheBook();
  if (!whole.traced) GTEST_SKIP() << crashtest::kNoTracing;
  int runs = 0, failures = 0, journals = 0;
  for (std::size_t w = 0; w < whole.points.size(); ++w) {
    auto cutRun = [&] { RunOnTheBook({static_cast<int>(w), -1, -1}); };
    cutRun();
    if (!folder.Exists(entries::kEntriesJournalName)) continue;
    ++journals;
    const crashtest::TracedRun undo =
        crashtest::RunTraced(crashtest::NextProgramIn(folder, 0), crashtest::FolderChanges(folder.Path()));
    for (std::size_t u = 0; u < undo.points.size(); ++u) {
      cutRun();
      const crashtest::TracedRun killed = crashtest::RunTraced(
          crashtest::NextProgramIn(folder, 0), crashtest::FolderChanges(folder.Path()), {static_cast<int>(u), -1, -1});
      const int status = crashtest::RunUntraced(crashtest::NextProgramIn(folder, static_cast<int>(u))).status;
      tally.Add(crashtest::ClassifyBook(folder.Path(), command));
      ++runs;
      std::string failure = killed.killed ? CheckBookAfterNextRun(status) : "the undo was not killed";
      if (failure.empty()) continue;
      if (++failures <= 3)
        ADD_FAILURE() << "killed at point " << w << ", the undo at its point " << u << " (" << undo.points[u].call
                      << "): " << failure;
    }
  }
  EXPECT_GT(journals, 0);
  PrintTally("kills inside the undo (kill points: the runs cut with the journal on disk)", journals, runs);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(tally.Of(BookOutcome::Lost) + tally.Of(BookOutcome::Twice) + tally.Of(BookOutcome::Other), 0);
}

// A disk that refuses every change from the k-th on, for each k: a run that
// ends with status 0 has stored the change; any other run leaves the book
// that the next program reads as it was or as changed, never in between.
TEST_P(VobkCrash, ADiskThatStartsRefusingWritesLosesNothing) {
  const BookCommand& command = GetParam();
  const crashtest::TracedRun whole = RunOnTheBook();
  if (!whole.traced) GTEST_SKIP() << crashtest::kNoTracing;
  int failures = 0;
  for (std::size_t k = 0; k <= whole.points.size(); ++k) {
    crashtest::KillAt refuse;
    refuse.refuseFrom = static_cast<int>(k);
    const crashtest::TracedRun refused = RunOnTheBook(refuse);
    const int status = crashtest::RunUntraced(crashtest::NextProgramIn(folder, static_cast<int>(k))).status;
    const BookOutcome outcome = crashtest::ClassifyBook(folder.Path(), command);
    tally.Add(outcome);
    std::string failure = CheckBookAfterNextRun(status);
    if (failure.empty() && refused.status == 0 && outcome != BookOutcome::New)
      failure = "status 0 for a change that is not stored";
    if (failure.empty() && refused.refused > 0 && k == 0 && outcome != BookOutcome::Old)
      failure = "changed with every write refused";
    if (failure.empty()) continue;
    if (++failures <= 3)
      ADD_FAILURE() << "refusing from point " << k << " (status " << refused.status << "): " << failure;
  }
  PrintTally("writes refused from each point on", static_cast<int>(whole.points.size()),
             static_cast<int>(whole.points.size()) + 1);
  EXPECT_EQ(failures, 0);
}

// A posting whose reply cannot be written (the disk refuses the exchange
// file) ends with status 1, which acctmain takes as not posted: so the
// voucher is not stored and the narration counters are put back.
// Its reply is synced before the voucher is stored, so that a disk that
// reports an error only then (a share, a full disk found late) fails the
// posting too: the write refused, or the sync.
TEST(VobkPostingReply, AReplyThatCannotBeWrittenStoresNoVoucher) {
  fixture::UseHeadlessMachine();
  const BookCommand posting = crashtest::BookCommands().front();
  ASSERT_EQ(posting.command, 11);
  fixture::CompanyFolder folder;
  const std::vector<uint8_t> request = crashtest::PostingRequestWith("Bill %cn=7");
  crashtest::PrepareBook(folder, posting);
  folder.WriteRequest(request);
  ASSERT_EQ(fixture::RunProgramIn(folder.Path(), "vobk.dat").status, 0);
  const std::vector<uint8_t> counters = folder.ReadFile("ab01.dat");

  for (const crashtest::CallKind refused : {crashtest::kWriteCall, crashtest::kSyncCall}) {
    SCOPED_TRACE(refused == crashtest::kWriteCall ? "the write refused" : "the sync refused");
    crashtest::PrepareBook(folder, posting);
    folder.WriteRequest(request);
    crashtest::KillAt refuse;
    refuse.refuseFrom = 0;
    const crashtest::TracedRun run =
        crashtest::RunTraced(crashtest::VobkIn(folder.Path()), {folder.Path(), refused, "prsc", false}, refuse);
    if (!run.traced) GTEST_SKIP() << crashtest::kNoTracing;
    EXPECT_GT(run.refused, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(folder.Entries(), crashtest::BookEntries());
    EXPECT_EQ(folder.ReadFile("ab01.dat"), counters);
  }
}

// A report reads the book and writes its reply, nothing else: the entries
// file is neither written, cut nor synced, and the reply is not synced
// either (acctmain reads it from the cache at once), so that a company
// opens without waiting on the disk.
TEST(VobkReport, ChangesNothingButItsReply) {
  fixture::UseHeadlessMachine();
  for (const int16_t command : {int16_t{3}, int16_t{8}}) {
    SCOPED_TRACE("command " + std::to_string(command));
    fixture::CompanyFolder folder;
    crashtest::PrepareBook(folder, crashtest::BookCommands().front());
    fixture::GlbContents glb;
    glb.commandCode = command;
    glb.accountNames = {"Cash", "P&L A/C", "Sales", "Bank", "Rent"};
    folder.WriteGlbFile(glb);
    folder.WriteRequest({});
    const crashtest::PointFilter changes{folder.Path(),
                                         crashtest::kWriteCall | crashtest::kTruncateCall | crashtest::kSyncCall |
                                             crashtest::kNameCall | crashtest::kModeCall,
                                         {},
                                         false};
    const crashtest::TracedRun run = crashtest::RunTraced(crashtest::VobkIn(folder.Path()), changes);
    if (!run.traced) GTEST_SKIP() << crashtest::kNoTracing;
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> others;
    bool replied = false;
    for (const crashtest::WritePoint& point : run.points) {
      const bool reply = point.kind == crashtest::kWriteCall && point.path == folder / "prsc";
      replied |= reply;
      if (!reply) others.push_back(point.call + " " + point.path);
    }
    EXPECT_TRUE(replied);
    EXPECT_THAT(others, testing::IsEmpty());
    EXPECT_EQ(folder.Entries(), crashtest::BookEntries());
  }
}

std::vector<BookCommand> JournaledCommands() {
  std::vector<BookCommand> journaled;
  for (const BookCommand& command : crashtest::BookCommands())
    if (command.journaled) journaled.push_back(command);
  return journaled;
}

INSTANTIATE_TEST_SUITE_P(Commands, VobkCrash, testing::ValuesIn(crashtest::BookCommands()),
                         [](const auto& testInfo) { return testInfo.param.name; });
INSTANTIATE_TEST_SUITE_P(Commands, VobkUndoCrash, testing::ValuesIn(JournaledCommands()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
