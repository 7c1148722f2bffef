#include "common/exits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/click_beep.h"
#include "tests/support/forked_run.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

TEST(Exits, ExitWithErrorShowsTheCodeAndTheSystemsText) {
  fixture::ForkedRun run = fixture::RunForked([] {
    errno = ENOENT;
    ExitWithError(1260);
  });
  EXPECT_EQ(run.output, "\nError: 1260 No such file or directory");
  EXPECT_EQ(run.status, 1);
}

TEST(Exits, OutOfMemoryReturnsAfterTheMessage) {
  fixture::ForkedRun run = fixture::RunForked([] {
    ReportOutOfMemory();
    std::exit(5);
  });
  EXPECT_EQ(run.output, "\nNot Enough Memory.");
  EXPECT_EQ(run.status, 5);
}

TEST(Exits, ClickBeepIsA30MillisecondTone) {
  fixture::TempFolder folder;
  std::string trace = folder / "trace";
  // A scripted run keeps virtual time, so the length is exact.
  std::string script = folder / "script";
  folder.WriteText("script", "time 2025-04-15 10:00:00\n");
  fixture::ForkedRun run = fixture::RunForked([trace, script] {
    setenv("ORVANTA_TRACE", trace.c_str(), 1);
    setenv("ORVANTA_SCRIPT", script.c_str(), 1);
    SoundClickBeep();
  });
  EXPECT_EQ(run.status, 0);
  std::vector<uint8_t> bytes = fixture::ReadHostFile(trace);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("tone 100 30"), std::string::npos) << text;
}

}  // namespace
