// The fixture library's program run, as the tests of every child use it.
#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/support/company_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/reply_reader.h"

using namespace common;

namespace {

// The child answers with what it read from the header file: the command code, the number of
// accounts and the file's size. Matching values show that it ran in the right folder and found
// both files.
TEST(FixtureRun, RunsAChildInTheCompanyFolderAndReadsItsReply) {
  fixture::CompanyFolder folder;
  fixture::GlbContents contents;
  contents.commandCode = 17;
  contents.accountNames = {"Cash", "P&L A/C", "Sales"};
  folder.WriteGlbFile(contents);
  fixture::RequestWriter request;
  request.I16(4);  // the stand-in's exit status
  request.I16(8);
  folder.WriteRequest(request.Data());
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), STAND_IN_CHILD);
  // The captured output is printed on failure, as a child's own message is often the only clue to
  // a wrong status.
  EXPECT_EQ(run.status, 4) << run.output << run.errors;
  EXPECT_FALSE(run.timedOut);
  fixture::ReplyReader reply(folder.Reply());
  EXPECT_EQ(reply.I16(), 17);
  EXPECT_EQ(reply.I16(), 3);
  EXPECT_EQ(reply.I32(), GlbFileSize(3));
  EXPECT_TRUE(reply.Ok());
}

TEST(FixtureRun, CapturesWhatTheChildWrites) {
  fixture::CompanyFolder folder;  // no GLBFILE
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), STAND_IN_CHILD);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Process GLBFILE : No such file or directory\n");
}

// 127 is the shell's usual status for a command that cannot be found, so a missing program can be
// told from a child that ran and failed with 1.
TEST(FixtureRun, AMissingProgramIsNoRun) {
  fixture::CompanyFolder folder;
  fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), "no-such-program.dat");
  EXPECT_EQ(run.status, 127);
}

}  // namespace
