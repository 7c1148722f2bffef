/*
 * Checks what vobk does around its commands: the header in glbdat and the request in prsc must be
 * present and fit, an interrupted change of the entries file is undone first, and command 15
 * starts another program. A refused run ends with status 1 and leaves prsc as it was, so tests
 * compare reply with the request they wrote. Tests of a missing or malformed file write the files
 * themselves and call RunProgram instead of Run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/program_run.h"
#include "vobk_fixture.h"

using namespace common;

namespace {

class FrameTest : public VobkTest {};

TEST_F(FrameTest, CodesWithoutACommandLeaveTheExchangeFileAsItWas) {
  const std::vector<uint8_t> request = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int16_t code : {0, 2, 16, 21, 23, 99, -1}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Run(code, request), 0);
    EXPECT_EQ(reply, request);
  }
}

TEST_F(FrameTest, MissingGlbFileRunsNothing) {
  WriteFile("prsc", {9, 9});
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_NE(output.find("Process GLBFILE"), std::string::npos);
  EXPECT_EQ(reply, (std::vector<uint8_t>{9, 9}));
}

// Only glbdat is written; the program must not create prsc on its way to the error.
TEST_F(FrameTest, MissingExchangeFileRunsNothing) {
  glb.commandCode = 8;
  WriteFile("glbdat", EncodeGlbFile(glb));
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_NE(output.find("Error 020"), std::string::npos);
  EXPECT_FALSE(FileExists("prsc"));
}

// make gets the fixture's own glb, so a case can spoil a field before encoding, as BadBooksBegin
// does, or the bytes afterwards, as the others do.
struct BadHeaderCase {
  const char* name;
  std::vector<uint8_t> (*make)(GlbFile& glb);
};

std::vector<uint8_t> ShortHeader(GlbFile& glb) {
  std::vector<uint8_t> b = EncodeGlbFile(glb);
  return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(GlbFileSize(5) - 10));
}
std::vector<uint8_t> NegativeCount(GlbFile& glb) {
  std::vector<uint8_t> b = EncodeGlbFile(glb);
  // The account count sits in bytes 9 and 10, low byte first, so FF FF reads as -1.
  b[9] = 0xFF;
  b[10] = 0xFF;
  return b;
}
std::vector<uint8_t> CountBeyondTable(GlbFile& glb) {
  std::vector<uint8_t> b = EncodeGlbFile(glb);
  b[9] = 0xA1;  // 4001
  b[10] = 0x0F;
  // The file grows to the length that 4001 accounts need; otherwise it could be refused as too
  // short and the limit on the count would go untested.
  b.insert(b.end(), static_cast<std::size_t>(GlbFileSize(4001)) - b.size(), 0);
  return b;
}
std::vector<uint8_t> BadBooksBegin(GlbFile& glb) {
  glb.SetBooksBegin("1-4-03", 7);
  return EncodeGlbFile(glb);
}

class BadHeaderTest : public VobkTest, public ::testing::WithParamInterface<BadHeaderCase> {};

// A header that cannot be trusted runs no command: no reply, no file changed.
TEST_P(BadHeaderTest, RunsNothingAndEndsWithStatusOne) {
  WriteEntries({TwoLineVoucher(0, 2, 100, Date(1, 5, 2003), 1)});
  const std::vector<uint8_t> entries = ReadFile("ensif.dat");
  ByteWriter request;
  for (int i = 0; i < 6; ++i) request.F64(0);
  // Command 10 gets the six numbers it expects, so only the header can explain the refusal.
  glb.commandCode = 10;
  WriteFile("prsc", request.Data());
  WriteFile("glbdat", GetParam().make(glb));
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(reply, request.Data());
  EXPECT_EQ(ReadFile("ensif.dat"), entries);
}

INSTANTIATE_TEST_SUITE_P(Headers, BadHeaderTest,
                         ::testing::Values(BadHeaderCase{"Short", ShortHeader},
                                           BadHeaderCase{"NegativeCount", NegativeCount},
                                           BadHeaderCase{"CountBeyondTable", CountBeyondTable},
                                           BadHeaderCase{"BadBooksBegin", BadBooksBegin}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The date check's message stands alone, without a line break before it.
TEST_F(FrameTest, BooksBeginOfAnotherLengthShowsTheDateMessage) {
  glb.SetBooksBegin("01-04-203", 10);
  ByteWriter request;
  for (int i = 0; i < 6; ++i) request.F64(0);
  EXPECT_EQ(Run(10, request), 1);
  // rfind from position 0 matches only at the very start, so a line break before the message would
  // fail here.
  EXPECT_EQ(output.rfind("Error In Date Format", 0), 0u) << output;
  EXPECT_EQ(reply, request.Data());
}

TEST_F(FrameTest, ReportCommandsWithoutTheirRequestAnswerNothing) {
  for (int16_t code : {17, 18, 19, 20}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Run(code), 1);
    EXPECT_TRUE(reply.empty());
  }
}

// An entries file that cannot be opened is not an empty file: the reply
// would show books without their vouchers.
TEST_F(FrameTest, EntriesFileThatCannotBeOpenedRunsNoCommand) {
  // A directory under the file's name makes the open fail although the name exists. That differs
  // from a first run, where the name is absent and the file is created.
  std::filesystem::create_directory(folder / "ensif.dat");
  ByteWriter narration;
  narration.TextSlot("Bill %cn", 200);
  for (int i = 0; i < 5; ++i) narration.F64(0);
  ByteWriter openings;
  for (int i = 0; i < 6; ++i) openings.F64(0);
  // Commands 3 and 8 take no request; their odd bytes only show whether prsc was touched.
  const struct {
    int16_t code;
    std::vector<uint8_t> request;
  } cases[] = {{3, {7, 7}}, {8, {7, 7, 7}}, {10, openings.Data()}, {22, narration.Data()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Run(c.code, c.request), 1);
    EXPECT_NE(output.find("Entries File can't be opened"), std::string::npos);
    EXPECT_EQ(reply, c.request);
  }
  EXPECT_FALSE(FileExists("ab01.dat"));
}

// A rewrite that a crash cut short is undone before any command, a report
// or a code without a command alike; a journal that does not fit is
// removed, said once on standard output, and the command runs.
TEST_F(FrameTest, AnUnfinishedChangeIsUndoneBeforeAnyCommand) {
  using fixture::Debit, fixture::Credit;
  const std::vector<fixture::VoucherSpec> vouchers = {
      {fixture::Date(1, 5, 2003), 1, {Debit(3, 100), Credit(0, 100)}},
      {fixture::Date(2, 5, 2003), 2, {Debit(4, 50), Debit(2, 50), Credit(0, 100)}}};
  // Voucher 2 was being changed from debits of 50 and 50 to 70 and 30. In the result, changed is
  // the entries file as the cut left it, journal is what undoes the change, and book is the file
  // expected afterwards.
  const fixture::UnfinishedRewrite cut = fixture::UnfinishedRewriteOf(
      vouchers, 1, {fixture::Date(2, 5, 2003), 2, {Debit(4, 70), Debit(2, 30), Credit(0, 100)}});
  const std::string notice = "Unfinished Change Of Company Test Traders Could Not Be Undone: Removed";
  for (int16_t code : {3, 8, 0}) {
    SCOPED_TRACE(code);
    // Each run consumes the journal, so both files are laid out anew for the next code.
    WriteFile("ensif.dat", cut.changed);
    WriteFile("ensif.jnl", cut.journal);
    EXPECT_EQ(Run(code), 0) << output;
    EXPECT_EQ(ReadFile("ensif.dat"), cut.book);
    EXPECT_FALSE(FileExists("ensif.jnl"));
    EXPECT_EQ(output.find(notice), std::string::npos);
  }
  std::vector<uint8_t> damaged = cut.journal;
  // One flipped bit is enough for the journal to be refused; the entries file then stays as the
  // cut left it.
  damaged.back() ^= 1;
  WriteFile("ensif.dat", cut.changed);
  WriteFile("ensif.jnl", damaged);
  EXPECT_EQ(Run(3), 0) << output;
  EXPECT_EQ(ReadFile("ensif.dat"), cut.changed);
  EXPECT_FALSE(FileExists("ensif.jnl"));
  ASSERT_NE(output.find(notice), std::string::npos) << output;
  // Searching again from one character past the first hit shows that the notice is not repeated.
  EXPECT_EQ(output.find(notice, output.find(notice) + 1), std::string::npos) << output;
}

TEST_F(FrameTest, FirstRunCreatesTheEntriesFile) {
  EXPECT_EQ(Run(3), 0);
  EXPECT_TRUE(FileExists("ensif.dat"));
}

}  // namespace

namespace {

// Command 15 starts "query.dat" from the folder vobk itself was started
// from, never from the current folder.
class QueryStartTest : public VobkTest {
 protected:
  // Puts a copy of vobk.dat into a folder of its own, so that the program's folder and the current
  // folder differ. The header and an empty prsc go to the current folder, where the copy works.
  void SetUp() override {
    VobkTest::SetUp();
    std::filesystem::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/vobk.dat", programs / "vobk.dat");
    glb.commandCode = 15;
    WriteFile("glbdat", EncodeGlbFile(glb));
    WriteFile("prsc", {});
  }
  // Sets output but not reply, so tests here judge a run by its status, its text and the marker
  // files.
  int RunCopy() {
    fixture::ProgramRun run = fixture::RunProgramIn(folder.Path(), programs / "vobk.dat");
    output = run.output;
    return run.status;
  }
  fixture::TempFolder programs{"vobk-programs"};
};

TEST_F(QueryStartTest, MissingQueryProgramEndsWithError1260) {
  // A query program in the current folder is not the one to start.
  folder.WriteText("query.dat", "#!/bin/sh\ntouch wrong_query_ran\n");
  // The decoy must be executable: otherwise picking it by mistake would merely fail to start and
  // could pass for the expected error.
  std::filesystem::permissions(folder / "query.dat", std::filesystem::perms::owner_all);
  EXPECT_EQ(RunCopy(), 1);
  EXPECT_NE(output.find("Error: 1260"), std::string::npos);
  EXPECT_FALSE(FileExists("wrong_query_ran"));
}

TEST_F(QueryStartTest, QueryProgramOfTheProgramFolderRuns) {
  programs.WriteText("query.dat", "#!/bin/sh\ntouch query_ran\n");
  std::filesystem::permissions(programs / "query.dat", std::filesystem::perms::owner_all);
  EXPECT_EQ(RunCopy(), 0);
  // The script touches a relative path, so this also shows that the query program keeps vobk's
  // current folder although it is stored elsewhere.
  EXPECT_TRUE(FileExists("query_ran"));
}

}  // namespace
