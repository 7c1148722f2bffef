/*
 * Checks the byte layout of the environment reply and of the clean-up request against hand-made
 * bytes, in both directions. A reply is a head of two flags and a message, followed by the company
 * list only when neither flag is set. The decoder therefore has two ways to refuse a reply, one
 * for a cut head and one for a bad list.
 */
#include "common/environment_exchange.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

// The answer of a start with two companies, 3 open: the flags, the message,
// the list (current, count, numbers, books-begin texts, names) and the
// last company found whole.
HandBytes HandMadeListReply(uint8_t countLow = 2) {
  HandBytes bytes;
  bytes.Raw({0, 0}).Text("No Error", 80);
  // The list has 112 slots in each of its three arrays, here 2 filled and 110 empty. With the head
  // of 82 bytes and the closing number the reply comes to 6024 bytes.
  bytes.Raw({3, 0}).Raw({countLow, 0}).Raw({3, 0, 5, 0}).Zeros(110 * 2);
  bytes.Text("01-04-2024", 11).Text("01-04-2025", 11).Zeros(110 * 11);
  bytes.Text("Acme Traders", 40).Text("Sunrise Stores", 40).Zeros(110 * 40);
  bytes.Raw({5, 0});
  return bytes;
}

TEST(EnvironmentReply, ReadsAHandMadeListAndWritesItBack) {
  const HandBytes bytes = HandMadeListReply();
  ASSERT_EQ(bytes.Size(), kEnvironmentReplySize);
  ByteReader in(bytes.Bytes());
  Result<EnvironmentReply> reply = DecodeEnvironmentReply(in);
  ASSERT_TRUE(reply.Ok()) << reply.Message();
  EXPECT_EQ(reply->message, "No Error");
  // The current company is given by its number, 3, and not by its place in the list.
  EXPECT_EQ(reply->list.currentCompany, 3);
  ASSERT_EQ(reply->list.count, 2);
  EXPECT_EQ(reply->list.numbers[1], 5);
  EXPECT_EQ(SlotText(reply->list.booksBegin[1]), "01-04-2025");
  EXPECT_EQ(SlotText(reply->list.names[0]), "Acme Traders");
  EXPECT_EQ(reply->lastValidCompanyNumber, 5);
  EXPECT_EQ(Encoded(*reply, &EncodeEnvironmentReply), bytes.Bytes());
}

TEST(EnvironmentReply, AnErrorIsItsHeadAlone) {
  // Either flag alone makes the reply an error. The bytes end after the head, and encoding must
  // not add a list to them.
  for (const HandBytes& bytes : {HandBytes().Raw({0, 1}).Text("Error: Path Too long Or Out Of orvanta Directory", 80),
                                 HandBytes().Raw({1, 0}).Text("Stop", 80)}) {
    ByteReader in(bytes.Bytes());
    Result<EnvironmentReply> reply = DecodeEnvironmentReply(in);
    ASSERT_TRUE(reply.Ok());
    EXPECT_FALSE(reply->HasList());
    EXPECT_EQ(Encoded(*reply, &EncodeEnvironmentReply), bytes.Bytes());
  }
}

TEST(EnvironmentReply, RefusesACutHeadOrList) {
  const std::vector<uint8_t> whole = HandMadeListReply().Bytes();
  // A reply cut inside the head counts as no answer. Once the head is whole, a cut is reported as
  // a damaged list.
  codectest::ExpectCutsRefused(whole, 0, kEnvironmentReplyHeadSize, &DecodeEnvironmentReply, kFimaNoAnswerText);
  codectest::ExpectCutsRefused(whole, kEnvironmentReplyHeadSize, kEnvironmentReplySize, &DecodeEnvironmentReply,
                               kEnvironmentListDamagedText);
  // A list claiming more companies than it holds is no list.
  const std::vector<uint8_t> overfull = HandMadeListReply(113).Bytes();
  ByteReader in(overfull);
  Result<EnvironmentReply> reply = DecodeEnvironmentReply(in);
  ASSERT_FALSE(reply.Ok());
  EXPECT_EQ(reply.Message(), kEnvironmentListDamagedText);
}

TEST(CleanUpRequest, IsTheHomeDataPathInItsSlot) {
  // The request is this one 90-byte slot and nothing else, so a shorter one is refused as cut.
  const HandBytes bytes = HandBytes().Text("C:\\ORVANTA\\data", 90);
  ByteReader in(bytes.Bytes());
  Result<CleanUpRequest> request = DecodeCleanUpRequest(in);
  ASSERT_TRUE(request.Ok());
  EXPECT_EQ(request->homePath, "C:\\ORVANTA\\data");
  EXPECT_EQ(Encoded(*request, &EncodeCleanUpRequest), bytes.Bytes());
  codectest::ExpectCutsRefused(bytes.Bytes(), 0, kCleanUpRequestSize, &DecodeCleanUpRequest, kFimaRequestCutShortText);
}

}  // namespace
