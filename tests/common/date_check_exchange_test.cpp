/*
 * Pins the bytes of the date check request and reply. The request carries raw field bytes,
 * including leftovers behind a NUL, while the reply carries two texts in fixed slots with a flag
 * between them. Hand-made bytes check both layouts, a round trip checks the cutting of long texts,
 * and shortened records must be refused with the message for their direction. The codec only moves
 * text, so nothing here depends on a date being valid.
 */
#include "common/date_check_exchange.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

TEST(DateCheckRequest, SendsTheFieldsFirstEightBytesAsTheyLie) {
  // A field edited down to "1-2" keeps what it held behind its NUL.
  const char field[12] = {'1', '-', '2', '\0', '-', '0', '4', '-', '9', '9', '\0', '\0'};
  // Eight bytes come from the field and the ninth is a closing zero, so the first '9' of the year
  // is already left out.
  const HandBytes bytes = HandBytes().Raw({'1', '-', '2', 0, '-', '0', '4', '-', 0});
  EXPECT_EQ(Encoded(DateCheckRequestFor(field), &EncodeDateCheckRequest), bytes.Bytes());
  ByteReader in(bytes.Bytes());
  Result<DateCheckRequest> request = DecodeDateCheckRequest(in);
  ASSERT_TRUE(request.Ok());
  // A string comparison would stop at the NUL after "1-2" and miss the leftover bytes, so memory
  // is compared.
  EXPECT_EQ(std::memcmp(request->text, bytes.Bytes().data(), kDateRequestSize), 0);
}

TEST(DateCheckReply, ReadsHandMadeBytesAndWritesThemBack) {
  struct Case {
    HandBytes bytes;
    DateCheckReply reply;
  };
  // Each reply is 93 bytes: 12 for the date, 1 for the flag, 80 for the message. The second case
  // returns a refused date together with its error.
  const Case cases[] = {
      {HandBytes().Text("05-03-2070", 12).Raw({0}).Text("", 80), {"05-03-2070", 0, ""}},
      {HandBytes().Text("29-02-01", 12).Raw({1}).Text("Error: Year 2001 is Not A Leap Year", 80),
       {"29-02-01", 1, "Error: Year 2001 is Not A Leap Year"}},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes.Bytes());
    Result<DateCheckReply> reply = DecodeDateCheckReply(in);
    ASSERT_TRUE(reply.Ok());
    EXPECT_EQ(reply->dateText, c.reply.dateText);
    EXPECT_EQ(reply->errorFlag, c.reply.errorFlag);
    EXPECT_EQ(reply->message, c.reply.message);
    EXPECT_EQ(EncodeDateCheckReply(c.reply), c.bytes.Bytes());
  }
}

TEST(DateCheckReply, RoundTripsWithinItsSlots) {
  struct Case {
    DateCheckReply sent;
    std::string dateRead;
    std::string messageRead;
  };
  const std::string longText(100, 'x');
  // A hundred characters come back as 11 in the date slot of 12 and as 79 in the message slot of
  // 80, each leaving room for the NUL.
  for (const Case& c : {Case{{"31-12-1999", 0, ""}, "31-12-1999", ""},
                        Case{{longText, 1, longText}, longText.substr(0, 11), longText.substr(0, 79)}}) {
    const std::vector<uint8_t> bytes = EncodeDateCheckReply(c.sent);
    ASSERT_EQ(bytes.size(), kDateReplySize);
    ByteReader in(bytes);
    Result<DateCheckReply> back = DecodeDateCheckReply(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->dateText, c.dateRead);
    EXPECT_EQ(back->errorFlag, c.sent.errorFlag);
    EXPECT_EQ(back->message, c.messageRead);
  }
}

TEST(DateCheckExchange, RefusesEveryCutRecord) {
  const std::vector<uint8_t> request = Encoded(DateCheckRequestFor("05-03-70"), &EncodeDateCheckRequest);
  codectest::ExpectCutsRefused(request, 0, kDateRequestSize, &DecodeDateCheckRequest, kFimaRequestCutShortText);
  const std::vector<uint8_t> reply = EncodeDateCheckReply({"05-03-2070", 0, ""});
  codectest::ExpectCutsRefused(reply, 0, kDateReplySize, &DecodeDateCheckReply, kFimaNoAnswerText);
}

}  // namespace
