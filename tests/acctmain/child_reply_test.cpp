// acctmain's one call for a child run: the reply taken whole only from a
// child that ended well and answered in full, the caller's failure text
// otherwise, and what a failed child left for its own message.
#include "acctmain/state/child_reply.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/exchange_file.h"
#include "tests/support/stand_in_child.h"

using namespace common;

namespace {

// The stand-in child as "vobk.dat" in the program folder, its data folder current.
class ChildReply : public testing::Test {
 protected:
  void SetUp() override { folder.emplace(root, STAND_IN_CHILD, "vobk.dat"); }
  void TearDown() override { folder.reset(); }
  // The stand-in's request: the status it ends with and how many bytes of
  // its 8-byte answer it writes.
  static void Request(int16_t status, int16_t replyLength) {
    ByteWriter request;
    request.I16(status);
    request.I16(replyLength);
    acctmain::WriteRequest(request);
  }

  fixture::TempFolder root{"orvanta-reply"};
  std::optional<fixture::StandInChildFolder> folder;
};

TEST_F(ChildReply, AnswersTheWholeReplyOrTheCallersText) {
  struct Case {
    const char* name;
    int16_t status, replyLength;
    acctmain::ChildRun run;
    const char* failure;  // null: the run succeeds
  };
  const Case cases[] = {
      {"whole reply", 0, 8, {.command = VobkCommand::kDayBook, .replySize = 8}, nullptr},
      {"no size asked", 0, 0, {.command = VobkCommand::kDeleteVoucher}, nullptr},
      {"reply cut short", 0, 2, {.command = VobkCommand::kDayBook, .replySize = 8}, "vobk.dat Did Not Answer"},
      {"failed child",
       1,
       8,
       {.command = VobkCommand::kTrialBalance, .failureText = "Report Could Not Be Made"},
       "Report Could Not Be Made"},
      {"failed child, with reason",
       3,
       8,
       {.command = VobkCommand::kPostVoucher, .failureText = "Voucher Not Saved:", .failureGivesReason = true},
       "Voucher Not Saved:\rvobk Stopped With Error 3"},
      {"cut short, with reason",
       0,
       2,
       {.command = VobkCommand::kLoadVoucher,
        .failureText = "Voucher Not Read:",
        .failureGivesReason = true,
        .replySize = 8},
       "Voucher Not Read:\rReply Cut Short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Request(c.status, c.replyLength);
    const Result<std::vector<uint8_t>> reply = acctmain::RunChild(c.run);
    if (!c.failure) {
      ASSERT_TRUE(reply.Ok()) << reply.Message();
      ASSERT_GE(reply->size(), 4u);
      if (c.replyLength < 4) continue;  // the request is still there
      // The stand-in answers the command code first, then the account count.
      EXPECT_EQ((*reply)[0] | (*reply)[1] << 8, c.run.command.code);
      EXPECT_EQ((*reply)[2], 2);
      EXPECT_EQ(exchangeStream.Tell(), 0) << "the reply is read on from offset 0";
    } else {
      EXPECT_EQ(reply.Message(), c.failure);
    }
  }
}

TEST_F(ChildReply, AFailedChildsOwnAnswerCanStillBeRead) {
  Request(1, 4);
  const Result<std::vector<uint8_t>> run = acctmain::RunChild({.command = VobkCommand::kDayBook});
  ASSERT_FALSE(run.Ok());
  const std::vector<uint8_t> left = acctmain::LeftByRun(run);
  // The stand-in wrote 4 bytes over the 4 of the request.
  const std::vector<uint8_t> expected = {3, 0, 2, 0};
  EXPECT_EQ(left, expected);
}

}  // namespace
