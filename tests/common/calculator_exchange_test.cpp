/*
 * Checks the fixed slot that carries an expression to the calculator and its answer back. A
 * request is built from a string, encoded and decoded again; a reply is decoded from hand-made
 * bytes and must encode to the same bytes. Cut slots are refused with one text for requests and
 * another for replies.
 */
#include "common/calculator_exchange.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

TEST(CalculatorSlot, ReplyKeepsTheExpressionsTailBehindTheAnswer) {
  // "1+2+3+4+5+6+7+8+9+10" answered in place: the answer, its NUL, then what
  // was left of the expression.
  const HandBytes bytes = HandBytes().Raw({'1', '+', '2', ' ', ':', ' ', '3', 0, '6', '+', '7'}).Zeros(69);
  // The 11 bytes given and 69 zeros fill an 80-byte slot. The text ends at the NUL in position 7,
  // yet position 8 must survive decoding.
  ByteReader in(bytes.Bytes());
  Result<CalculatorSlot> reply = DecodeCalculatorReply(in);
  ASSERT_TRUE(reply.Ok());
  EXPECT_EQ(CalculatorSlotText(*reply), "1+2 : 3");
  EXPECT_EQ(reply->text[8], '6');
  EXPECT_EQ(Encoded(*reply, &EncodeCalculatorSlot), bytes.Bytes());
}

TEST(CalculatorSlot, RequestIsTheExpressionCutToItsSlot) {
  struct Case {
    std::string expression;
    std::string read;
  };
  const std::string longText(90, '9');
  // Ninety nines are cut to 79 so that the slot's last byte stays NUL; the empty expression still
  // takes a whole slot.
  for (const Case& c : {Case{"12*3", "12*3"}, Case{"", ""}, Case{longText, longText.substr(0, 79)}}) {
    const std::vector<uint8_t> bytes = Encoded(CalculatorRequestFor(c.expression), &EncodeCalculatorSlot);
    ASSERT_EQ(bytes.size(), kCalculatorSlotSize);
    EXPECT_EQ(bytes.back(), 0);
    ByteReader in(bytes);
    Result<CalculatorSlot> back = DecodeCalculatorRequest(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(CalculatorSlotText(*back), c.read);
  }
}

TEST(CalculatorSlot, RefusesEveryCutSlot) {
  const std::vector<uint8_t> bytes = Encoded(CalculatorRequestFor("1+1"), &EncodeCalculatorSlot);
  codectest::ExpectCutsRefused(bytes, 0, kCalculatorSlotSize, &DecodeCalculatorRequest, kFimaRequestCutShortText);
  codectest::ExpectCutsRefused(bytes, 0, kCalculatorSlotSize, &DecodeCalculatorReply, kFimaNoAnswerText);
}

}  // namespace
