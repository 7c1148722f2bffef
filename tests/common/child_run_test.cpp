#include "common/child_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/forked_run.h"
#include "tests/support/program_hooks.h"
#include "tests/support/reply_reader.h"
#include "tests/support/stand_in_child.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

// A program folder with the stand-in child as "vobk.dat" and its data
// folder as the current directory.
class ChildRun : public testing::Test {
 protected:
  // Built here and not in the constructor, inside the root folder, and taken down in TearDown
  // while root still exists.
  void SetUp() override { folder.emplace(root, STAND_IN_CHILD, "vobk.dat"); }
  void TearDown() override { folder.reset(); }
  // The stand-in's request: the status it ends with, the bytes it replies.
  void Request(int16_t status, int16_t replyLength, std::size_t padding = 0) {
    // Starts from an empty exchange file, so nothing of an earlier reply lies behind the request.
    ASSERT_TRUE(ResetExchangeFile());
    ByteWriter request;
    request.I16(status);
    request.I16(replyLength);
    // Padding counts up from 0xA0, which makes it easy to see which request bytes a reply has left
    // alone.
    for (std::size_t i = 0; i < padding; ++i) request.U8(static_cast<uint8_t>(0xA0 + i));
    ASSERT_TRUE(WriteExchangeBytes(request.Data()));
  }
  std::vector<uint8_t> Data(const char* name) {
    return fixture::ReadHostFile(root / (std::string("books/data/") + name));
  }

  fixture::TempFolder root{"orvanta-run"};
  std::optional<fixture::StandInChildFolder> folder;
};

TEST_F(ChildRun, ProgramPathIsInTheParentOfTheDataFolder) {
  // The last part of the data path is dropped and the program's name put in its place.
  std::strcpy(homeDataPath, "C:\\BOOKS\\data");
  EXPECT_EQ(ChildProgramPath("vobk.dat"), "C:\\BOOKS\\vobk.dat");
  std::strcpy(homeDataPath, "C:\\ACCOUNTS\\ORVANTA\\data");
  EXPECT_EQ(ChildProgramPath("fima.dat"), "C:\\ACCOUNTS\\ORVANTA\\fima.dat");
}

TEST_F(ChildRun, NoCompanyRunWritesA144ByteHeaderAndReadsTheReplyFromZero) {
  Request(0, 8);
  Result<> result = RunChildProgram("vobk.dat", 10);
  EXPECT_TRUE(result.Ok()) << result.Message();
  EXPECT_TRUE(exchangeStream.IsOpen());
  std::vector<uint8_t> glb = Data("glbdat");
  ASSERT_EQ(glb.size(), 144u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(glb.data() + 109)), "No Company Selected");
  // The reply is read through the reopened stream, from offset 0.
  EXPECT_EQ(exchangeStream.Tell(), 0);
  // The reply gives back what the child found in the header: the command code, the number of
  // account names, and the file size as four bytes, low byte first.
  EXPECT_EQ(ReadExchangeI16(), 10);
  EXPECT_EQ(ReadExchangeI16(), 2);
  uint8_t size[4];
  ASSERT_TRUE(ReadExchangeBytes(size, 4));
  EXPECT_EQ(size[0] | size[1] << 8, 144);
}

TEST_F(ChildRun, AShortReplyLeavesTheRestOfTheRequest) {
  Request(0, 2, 4);
  ASSERT_TRUE(RunChildProgram("vobk.dat", 5));
  // The request was 0, 0, 2, 0 and the padding. The two-byte reply replaces only the first number
  // with command 5; the 2 after it is still the requested reply length.
  const std::vector<uint8_t> expected = {5, 0, 2, 0, 0xA0, 0xA1, 0xA2, 0xA3};
  EXPECT_EQ(Data("prsc"), expected);
}

TEST_F(ChildRun, AFailedChildIsReportedNotSucceeded) {
  Request(1, 0);
  Result<> result = RunChildProgram("vobk.dat", 11);
  // The message names the program without its extension and carries the child's exit status.
  EXPECT_EQ(result.Message(), "vobk Stopped With Error 1");
  // Its reply can still be read.
  EXPECT_TRUE(exchangeStream.IsOpen());
}

TEST_F(ChildRun, TheHeaderComesFromTheSource) {
  // The installed source receives the command code and supplies the header. Its three names show
  // up in the file size and in the child's reply.
  fixture::UseGlbFileSource([](int16_t code) {
    GlbFile glb = NoCompanyGlbFile(code);
    glb.accountNames = {"Cash", "P&L A/C", "Sales"};
    return glb;
  });
  Request(0, 4);
  ASSERT_TRUE(RunChildProgram("vobk.dat", 20));
  EXPECT_EQ(Data("glbdat").size(), static_cast<std::size_t>(GlbFileSize(3)));
  EXPECT_EQ(ReadExchangeI16(), 20);
  EXPECT_EQ(ReadExchangeI16(), 3);
}

// A run given its own span writes that span and leaves the working dates
// as they were.
TEST_F(ChildRun, TheHeaderCarriesTheDatesOfTheRun) {
  // The braces hold year, day and month in that order: {2024, 31, 12} is 31 December 2024.
  periodStart = {2024, 1, 4};
  periodEnd = {2024, 31, 12};
  currentDate = {2024, 30, 6};
  const WorkingDates before = CurrentWorkingDates();
  // Ends on 20 July, unlike the working period (31 December) and the working date (30 June), so a
  // header filled from the wrong dates would show.
  const WorkingDates span{{2024, 1, 4}, {2024, 20, 7}, {2024, 20, 7}};
  Request(0, 0);
  ASSERT_TRUE(RunChildProgram(VobkCommand::kProfitAndLoss, span));
  const Result<GlbFile> glb = DecodeGlbFile(Data("glbdat"));
  ASSERT_TRUE(glb.Ok()) << glb.Message();
  EXPECT_EQ(glb->commandCode, 18);
  EXPECT_FALSE(PackedDate::Differs(glb->periodStart, span.periodStart));
  EXPECT_FALSE(PackedDate::Differs(glb->periodEnd, span.periodEnd));
  EXPECT_FALSE(PackedDate::Differs(glb->currentDate, span.currentDate));
  EXPECT_FALSE(PackedDate::Differs(periodEnd, before.periodEnd));
  EXPECT_FALSE(PackedDate::Differs(currentDate, before.currentDate));
  // Without a span of its own a run carries the working dates.
  Request(0, 0);
  ASSERT_TRUE(RunChildProgram(VobkCommand::kTrialBalance));
  const Result<GlbFile> working = DecodeGlbFile(Data("glbdat"));
  ASSERT_TRUE(working.Ok());
  EXPECT_FALSE(PackedDate::Differs(working->periodEnd, before.periodEnd));
  EXPECT_FALSE(PackedDate::Differs(working->currentDate, before.currentDate));
}

TEST_F(ChildRun, NoChildRunsWhenTheHeaderCannotBeWritten) {
  Request(0, 8);
  std::filesystem::create_directory(root / "books/data/glbdat");  // cannot be opened as a file
  Result<> result = RunChildProgram("vobk.dat", 10);
  EXPECT_EQ(result.Message(), "vobk Could Not Be Run");
  EXPECT_EQ(Data("prsc"), (std::vector<uint8_t>{0, 0, 8, 0}));  // the request, unanswered
}

TEST_F(ChildRun, AMissingChildIsAFatalError1260) {
  Request(0, 8);
  std::string path = ChildProgramPath("fima.dat");
  // The fatal stop ends the process, so the call is made in a fork and judged by its exit status
  // and output.
  fixture::ForkedRun run = fixture::RunForked([] { static_cast<void>(RunChildProgram("fima.dat", 1)); });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output.rfind("\nFile Missing : " + path + "\nError: 1260 ", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("No such file or directory"), std::string::npos) << run.output;
}

TEST_F(ChildRun, TheFatalStopCanBeTheCallers) {
  Request(0, 8);
  // A static needs no capture, so the handler stays a plain function without state.
  static int16_t seen;
  seen = 0;
  fixture::UseChildRunFatalError([](int16_t code) { seen = code; });
  fixture::ForkedRun run = fixture::RunForked([] {
    Result<> result = RunChildProgram("query.dat", 1);
    // The fork sets its own copy of seen, which the test process cannot read, so the verdict
    // travels as the exit status: 42 if both checks held, 3 if not. A handler that returns lets
    // RunChildProgram come back with an ordinary failure.
    std::exit(seen == 1260 && result.Message() == "query Could Not Be Run" ? 42 : 3);
  });
  EXPECT_EQ(run.status, 42) << run.output;
}

TEST_F(ChildRun, NoHomeDataPathStartsNothingFromTheCurrentFolder) {
  // A runnable child lies in the current folder. Without a home data path the program's path is
  // the bare "vobk.dat", which would find it if it were simply started.
  std::filesystem::copy_file(STAND_IN_CHILD, root / "books/data/vobk.dat");
  homeDataPath[0] = '\0';
  Request(0, 8);
  fixture::ForkedRun run = fixture::RunForked([] { static_cast<void>(RunChildProgram("vobk.dat", 1)); });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output.rfind("\nFile Missing : vobk.dat\nError: 1260 ", 0), 0u) << run.output;
}

TEST_F(ChildRun, ChildrenStartFromTheProgramFolderNotTheCurrentOne) {
  // The copy is in the data folder only, so the run must report the file missing.
  std::filesystem::copy_file(STAND_IN_CHILD, root / "books/data/rpto.dat");
  Request(0, 8);
  fixture::ForkedRun run = fixture::RunForked([] { static_cast<void>(RunChildProgram("rpto.dat", 1)); });
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("File Missing"), std::string::npos);
}

}  // namespace
