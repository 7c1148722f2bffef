/*
 * Runs the two fatal-error reports in forked processes, one that ends the program itself and one
 * that hands control back.
 */
#include "common/exits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "tests/support/forked_run.h"

using namespace common;

namespace {

TEST(Exits, ExitWithErrorShowsTheCodeAndTheSystemsText) {
  fixture::ForkedRun run = fixture::RunForked([] {
    // The text is looked up from errno, so it is set directly before the call.
    errno = ENOENT;
    ExitWithError(1260);
  });
  EXPECT_EQ(run.output, "\nError: 1260 No such file or directory");
  EXPECT_EQ(run.status, 1);
}

TEST(Exits, OutOfMemoryReturnsAfterTheMessage) {
  fixture::ForkedRun run = fixture::RunForked([] {
    ReportOutOfMemory();
    // Status 5 can appear only if the report returned, since an exit inside it would have left
    // another status.
    std::exit(5);
  });
  EXPECT_EQ(run.output, "\nNot Enough Memory.");
  EXPECT_EQ(run.status, 5);
}

}  // namespace
