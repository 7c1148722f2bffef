// fima's frame, run as acctmain runs it.
#include <gtest/gtest.h>

#include "tests/fima/fima_run.h"

namespace {

using fimatest::FimaRun;
using fimatest::Slot;

// The list has 0 and 11, just outside the codes 1 to 10, then a negative code and one too large
// for a byte. The request must survive, since no command has taken it up.
TEST_F(FimaRun, UnknownCodesSayError1050AndLeaveTheExchangeFileAlone) {
  const std::vector<uint8_t> request = Slot("untouched request", 120);
  for (int16_t code : {0, 11, -1, 300}) {
    fixture::ProgramRun run = Run(code, request);
    EXPECT_EQ(run.status, 1) << code;
    EXPECT_NE(run.output.find("Error 1050"), std::string::npos) << code;
    EXPECT_EQ(Reply(), request) << code;
  }
}

TEST_F(FimaRun, GlbFileEndingBeforeTheCodeRunsTheGame) {
  // Even 12 bytes end before the code is whole. A short file is not the same as a code of 0: that
  // one is a full file with an unknown command and ends in error 1050.
  for (std::size_t size : {0u, 11u, 12u}) {
    folder_.WriteFile("glbdat", std::vector<uint8_t>(size, 0));
    folder_.WriteRequest(Slot("kept", 20));
    fixture::ProgramRun run = RunAsIs("key Esc\n");
    EXPECT_EQ(run.status, 0) << size << run.errors;
    EXPECT_NE(run.output.find("F2 - Sound On/Off"), std::string::npos) << size;
    EXPECT_EQ(Reply(), Slot("kept", 20)) << size;
  }
}

// Without GLBFILE no command is known, so the sum in the exchange file stays unanswered.
TEST_F(FimaRun, MissingGlbFileIsReportedAndNothingRuns) {
  folder_.WriteRequest(Slot("2+2", 80));
  fixture::ProgramRun run = RunAsIs();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Process GLBFILE : : No such file or directory"), std::string::npos) << run.errors;
  EXPECT_EQ(Reply(), Slot("2+2", 80));
}

TEST_F(FimaRun, MissingExchangeFileIsReportedAndNoRequestIsInvented) {
  fixture::GlbContents contents;
  // The calculator needs a request, so a run that went on without the file would have to make one
  // up.
  contents.commandCode = 10;
  folder_.WriteGlbFile(contents);
  fixture::ProgramRun run = RunAsIs();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Error 121: : No such file or directory"), std::string::npos) << run.errors;
  // "prsc" is the exchange file. Opening it must not create it, or an empty file would later pass
  // for a request.
  EXPECT_FALSE(folder_.Exists("prsc"));
}

TEST_F(FimaRun, GameStillRunsWithoutAnExchangeFile) {
  folder_.WriteFile("glbdat", std::vector<uint8_t>(11, 0));
  // the first key answers the message's wait, the second ends the game
  fixture::ProgramRun run = RunAsIs("key Enter\nkey Esc\n");
  EXPECT_EQ(run.status, 1) << "the missing file was reported";
  EXPECT_NE(run.errors.find("Error 121: "), std::string::npos);
  EXPECT_NE(run.output.find("F2 - Sound On/Off"), std::string::npos);
}

TEST_F(FimaRun, CalculatorAnswerFillsThe80ByteSlotAndKeepsTheRest) {
  // Filling with 'z' shows which bytes the reply touches: the request is 100 bytes long, 20 more
  // than the calculator's slot.
  std::vector<uint8_t> request(100, 'z');
  const std::string expression = "2+3*4";
  std::copy(expression.begin(), expression.end(), request.begin());
  request[expression.size()] = 0;
  fixture::ProgramRun run = Run(10, request);
  EXPECT_EQ(run.status, 0);
  std::vector<uint8_t> reply = Reply();
  ASSERT_EQ(reply.size(), 100u);
  // Multiplication binds tighter than addition: 14, not 20. The answer has 10 characters, so its
  // NUL is byte 10 and the comparison below starts at byte 11.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data())), "2+3*4 : 14");
  // behind the answer's NUL the expression's tail, behind the slot the request's
  EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 11, reply.end()), std::vector<uint8_t>(100 - 11, 'z'));
}

TEST_F(FimaRun, CalculatorRequestCutShortGetsNoReply) {
  // The text is complete with its NUL, but 4 bytes do not fill the 80-byte slot. The length
  // decides, not the text.
  const std::vector<uint8_t> request = {'1', '+', '1', 0};
  fixture::ProgramRun run = Run(10, request);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Reply(), request);
}

// An undefined result is a normal reply: the status stays 0 and the explanation takes the place of
// the number.
TEST_F(FimaRun, CalculatorDivisionByZeroIsAnAnswer) {
  fixture::ProgramRun run = Run(10, Slot("7/0", 80));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Reply().data())), "7/0 : Error: Result Undefined Or Too Large");
}

// One date request with the three reply fields expected from it.
struct DateRun {
  const char* typed;
  const char* text;
  uint8_t flag;
  const char* message;
};

TEST_F(FimaRun, DateCheckRepliesInItsThreeFields) {
  const DateRun cases[] = {
      {"05-03-70", "05-03-2070", 0, ""},
      {"29-02-01", "29-02-01", 1, "Error: Year 2001 is Not A Leap Year"},
      {"31-04-99", "31-04-99", 1, "Invalid Date 31-04-1999\r Year Accepted Between 1971-2070"},
  };
  for (const DateRun& c : cases) {
    // The request needs only 9 bytes, eight characters and a NUL, while the reply takes 12 + 1 +
    // 80 = 93. Padding to 120 with 0xEE makes byte 93 the first one that the reply must leave
    // alone.
    std::vector<uint8_t> request = Slot(c.typed, 9);
    request.resize(120, 0xEE);
    fixture::ProgramRun run = Run(8, request);
    EXPECT_EQ(run.status, 0) << c.typed;
    fixture::ReplyReader reply(Reply());
    EXPECT_EQ(reply.Text(12), c.text) << c.typed;
    EXPECT_EQ(reply.U8(), c.flag) << c.typed;
    const std::string message = reply.Text(80);
    if (c.flag) {
      EXPECT_EQ(message, c.message) << c.typed;
    }
    EXPECT_EQ(reply.Bytes().size(), 120u);
    EXPECT_EQ(reply.Bytes()[93], 0xEE) << "bytes behind the reply are kept";
  }
}

TEST_F(FimaRun, DateRequestCutShortGetsNoReply) {
  // Three bytes are fewer than the 9 of the date slot.
  const std::vector<uint8_t> request = {'0', '1', '-'};
  fixture::ProgramRun run = Run(8, request);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Reply(), request);
}

}  // namespace
