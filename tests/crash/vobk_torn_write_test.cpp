// The posting program's in-place writes cut short at every byte: the writes
// of a whole run are recorded, and each prefix of their bytes, applied in
// order to the book as it was, must read as a whole state of the book once
// the next program has undone what the journal (on disk before the first of
// those writes, gone after the last) records.
#include <gtest/gtest.h>

#include <cstdio>

#include "entries/entries_journal.h"
#include "tests/crash/traced_run.h"
#include "tests/crash/vobk_book.h"
#include "tests/support/temp_folder.h"

namespace {

using crashtest::BookCommand;

class VobkTornWrites : public testing::TestWithParam<BookCommand> {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }
};

TEST_P(VobkTornWrites, EveryPrefixOfTheWritesIsAWholeBook) {
  const BookCommand& command = GetParam();
  fixture::CompanyFolder run;
  crashtest::PrepareBook(run, command);
  const crashtest::TracedRun traced = crashtest::RunVobkTraced(run.Path());
  if (!traced.traced) GTEST_SKIP() << crashtest::kNoTracing;
  ASSERT_EQ(traced.status, 0);
  ASSERT_FALSE(traced.points.empty());
  for (const crashtest::WritePoint& w : traced.points) ASSERT_GE(w.offset, 0) << "a write the test cannot place";
  ASSERT_EQ(crashtest::ApplyWritePrefix(crashtest::BookEntries(), traced.points, INT64_MAX), run.Entries());

  fixture::CompanyFolder check;
  const int64_t total = crashtest::WriteSequenceBytes(traced.points);
  int failures = 0;
  for (int64_t prefix = 0; prefix <= total; ++prefix) {
    check.WriteFile("ensif.dat", crashtest::ApplyWritePrefix(crashtest::BookEntries(), traced.points, prefix));
    if (command.journaled && prefix < total) {
      check.WriteFile(entries::kEntriesJournalName, crashtest::BookJournal());
      fixture::ScopedCurrentDirectory here(check.Path());
      ASSERT_TRUE(entries::RecoverEntriesJournal("Test Traders")) << "cut after " << prefix;
    }
    const std::string failure = crashtest::CheckBook(check.Path(), command);
    if (failure.empty()) continue;
    if (++failures <= 3) ADD_FAILURE() << "cut after " << prefix << " of " << total << " bytes: " << failure;
  }
  std::printf("torn writes, command %d (%s): %zu writes, %lld cuts, %d failures\n", command.command,
              command.name.c_str(), traced.points.size(), static_cast<long long>(total + 1), failures);
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, VobkTornWrites, testing::ValuesIn(crashtest::BookCommands()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
