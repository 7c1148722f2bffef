/*
 * Checks the byte layout of the company save request and its reply against bytes laid out by hand.
 * The hand-made bytes are decoded, the fields compared, and the result encoded again, which must
 * give the same bytes; this catches an encoder and a decoder that agree with each other on a wrong
 * layout. Other tests send values round and cut the records short.
 */
#include "common/company_save_exchange.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

// A record of "Acme Traders" from 01-04-2024 with one user "admin" and
// security on, the number 7, the create flag, then the home data path.
HandBytes HandMadeRequest() {
  // Text fills a slot of the given width, so order and widths here are the layout itself. The
  // record takes 884 bytes; the number (2), the flag (1) and the path (90) bring the request to
  // 977.
  HandBytes bytes;
  bytes.Text("Acme Traders", 51).Text("12 Mill Road", 80).Text("", 41).Text("01-04-2024", 12).Text("Rs", 4);
  // One filled slot and 19 empty ones make 20 slots, of 11 bytes in the first group and 22 in the
  // second.
  bytes.Text("pw", 11).Zeros(19 * 11).Text("admin", 22).Zeros(19 * 22).Zeros(22 + 11);
  bytes.Raw({1, 0}).Raw({0x01});  // user count 1, security on
  bytes.Raw({7, 0}).Raw({1}).Text("C:\\ORVANTA\\data", 90);
  return bytes;
}

TEST(CompanySaveRequest, ReadsHandMadeBytesAndWritesThemBack) {
  const HandBytes bytes = HandMadeRequest();
  // Checked before decoding, so a wrong width shows up as a size and not as a string of shifted
  // fields.
  ASSERT_EQ(bytes.Size(), kCompanySaveRequestSize);
  ByteReader in(bytes.Bytes());
  Result<CompanySaveRequest> request = DecodeCompanySaveRequest(in);
  ASSERT_TRUE(request.Ok()) << request.Message();
  EXPECT_EQ(SlotText(request->record.name), "Acme Traders");
  EXPECT_EQ(SlotText(request->record.address), "12 Mill Road");
  EXPECT_EQ(SlotText(request->record.booksBegin), "01-04-2024");
  EXPECT_EQ(SlotText(request->record.userNames[0]), "admin");
  EXPECT_EQ(request->record.userCount, 1);
  EXPECT_TRUE(request->record.UsesSecurity());
  EXPECT_EQ(request->companyNumber, 7);
  EXPECT_EQ(request->createFlag, 1);
  EXPECT_EQ(request->homePath, "C:\\ORVANTA\\data");
  EXPECT_EQ(Encoded(*request, &EncodeCompanySaveRequest), bytes.Bytes());
}

TEST(CompanySaveReply, ReadsHandMadeBytesAndWritesThemBack) {
  HandBytes bytes;
  // One byte for the flag and an 80-byte message slot.
  bytes.Raw({1}).Text("Error: Entry Exists Earlier As On 3-2-2024", 80);
  ByteReader in(bytes.Bytes());
  Result<CompanySaveReply> reply = DecodeCompanySaveReply(in);
  ASSERT_TRUE(reply.Ok());
  EXPECT_EQ(reply->errorFlag, 1);
  EXPECT_EQ(reply->message, "Error: Entry Exists Earlier As On 3-2-2024");
  EXPECT_EQ(Encoded(*reply, &EncodeCompanySaveReply), bytes.Bytes());
}

TEST(CompanySaveRequest, RoundTripsAndCutsTheHomePathToItsSlot) {
  struct Case {
    int16_t number;
    uint8_t createFlag;
    std::string home;
    std::string homeRead;
  };
  // 103 characters. The 90-byte slot keeps a place for the NUL, so 89 come back.
  const std::string longPath = "C:\\" + std::string(100, 'D');
  for (const Case& c :
       {Case{1, 0, "C:\\data", "C:\\data"}, Case{-3, 2, "", ""}, Case{112, 1, longPath, longPath.substr(0, 89)}}) {
    CompanySaveRequest sent;
    SetSlotText(sent.record.name, "Round Trip");
    sent.companyNumber = c.number;
    sent.createFlag = c.createFlag;
    sent.homePath = c.home;
    const std::vector<uint8_t> bytes = Encoded(sent, &EncodeCompanySaveRequest);
    ASSERT_EQ(bytes.size(), kCompanySaveRequestSize);
    ByteReader in(bytes);
    Result<CompanySaveRequest> back = DecodeCompanySaveRequest(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->companyNumber, c.number);
    EXPECT_EQ(back->createFlag, c.createFlag);
    EXPECT_EQ(back->homePath, c.homeRead);
    // Compares the records by their encoded bytes, which covers the fields not checked one by one.
    EXPECT_EQ(EncodeCompanyRecord(back->record), EncodeCompanyRecord(sent.record));
  }
}

TEST(CompanySaveExchange, RefusesEveryCutRecord) {
  // A cut request and a cut reply are refused with different texts; the reply's is the one for no
  // answer at all.
  codectest::ExpectCutsRefused(HandMadeRequest().Bytes(), 0, kCompanySaveRequestSize, &DecodeCompanySaveRequest,
                               kFimaRequestCutShortText);
  const std::vector<uint8_t> reply =
      Encoded(CompanySaveReply{0, "Company Created Successfully!!!"}, &EncodeCompanySaveReply);
  codectest::ExpectCutsRefused(reply, 0, kCompanySaveReplySize, &DecodeCompanySaveReply, kFimaNoAnswerText);
}

}  // namespace
