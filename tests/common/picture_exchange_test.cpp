/*
 * Checks the byte records of a picture request and its reply in both directions: hand-made bytes
 * are decoded, the fields compared, and the result encoded again to the same bytes. The remaining
 * tests give bad sizes or cut the record short and expect a refusal with a fixed text.
 */
#include "common/picture_exchange.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

TEST(PictureRequest, ReadsHandMadeBytesAndWritesThemBack) {
  // Text fields have fixed widths, so the record is 80 + 2 + 90 = 172 bytes. The company number
  // goes low byte first: 0C 01 is 0x010C, or 268.
  const HandBytes bytes = HandBytes().Text("logo", 80).Raw({0x0C, 0x01}).Text("C:\\ORVANTA\\data", 90);
  ASSERT_EQ(bytes.Size(), kPictureRequestSize);
  ByteReader in(bytes.Bytes());
  Result<PictureRequest> request = DecodePictureRequest(in);
  ASSERT_TRUE(request.Ok());
  EXPECT_EQ(request->name, "logo");
  EXPECT_EQ(request->companyNumber, 268);
  EXPECT_EQ(request->homePath, "C:\\ORVANTA\\data");
  EXPECT_EQ(Encoded(*request, &EncodePictureRequest), bytes.Bytes());
}

TEST(PictureReply, ReadsHandMadeBytesAndWritesThemBack) {
  // Two rows of three columns, top row first.
  const HandBytes bytes = HandBytes().Raw({0}).Text("No Error", 80).Raw({2, 0, 3, 0}).Raw({1, 2, 3, 4, 5, 6});
  ByteReader in(bytes.Bytes());
  Result<PictureReply> reply = DecodePictureReply(in);
  ASSERT_TRUE(reply.Ok()) << reply.Message();
  EXPECT_EQ(reply->errorFlag, 0);
  EXPECT_EQ(reply->message, "No Error");
  ASSERT_EQ(reply->rows, 2);
  ASSERT_EQ(reply->columns, 3);
  // Cells run row by row, so At(row, column) is cell row * 3 + column here: (0, 2) is the third
  // byte and (1, 0) the fourth.
  EXPECT_EQ(reply->At(0, 2), 3);
  EXPECT_EQ(reply->At(1, 0), 4);
  EXPECT_EQ(EncodePictureReply(*reply), bytes.Bytes());
}

TEST(PictureReply, RefusalIsTheFlagAndTheMessageAlone) {
  // With the error flag set the record ends after 1 + 80 bytes; no sizes or cells follow, whether
  // it is read or written.
  const HandBytes bytes = HandBytes().Raw({1}).Text("Error File Missing C:\\pic", 80);
  ByteReader in(bytes.Bytes());
  Result<PictureReply> reply = DecodePictureReply(in);
  ASSERT_TRUE(reply.Ok());
  EXPECT_EQ(reply->errorFlag, 1);
  EXPECT_EQ(reply->message, "Error File Missing C:\\pic");
  EXPECT_EQ(EncodePictureReply(*reply), bytes.Bytes());
}

TEST(PictureReply, RefusesSizesOutsideAPictureAndCutCells) {
  struct Case {
    const char* what;
    int16_t rows;
    int16_t columns;
    std::size_t cells;  // cell bytes present
    bool ok;
  };
  // The oversized cases bring all the cells they announce, so the refusal must come from the
  // limits of 200 rows and 250 columns; the last case has good sizes but 5 of its 6 cells.
  for (const Case& c : {Case{"the largest", 200, 250, 200 * 250, true}, Case{"empty", 0, 0, 0, true},
                        Case{"201 rows", 201, 1, 201, false}, Case{"251 columns", 1, 251, 251, false},
                        Case{"negative rows", -1, 1, 0, false}, Case{"negative columns", 1, -2, 0, false},
                        Case{"a cell short", 2, 3, 5, false}}) {
    HandBytes bytes;
    bytes.Raw({0}).Text("No Error", 80);
    // Through uint16_t the shift gives the high byte of a negative count as well: -1 is sent as FF
    // FF.
    bytes.Raw({static_cast<uint8_t>(c.rows), static_cast<uint8_t>(static_cast<uint16_t>(c.rows) >> 8)});
    bytes.Raw({static_cast<uint8_t>(c.columns), static_cast<uint8_t>(static_cast<uint16_t>(c.columns) >> 8)});
    bytes.Zeros(c.cells);
    ByteReader in(bytes.Bytes());
    Result<PictureReply> reply = DecodePictureReply(in);
    EXPECT_EQ(reply.Ok(), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(reply.Message(), kFimaNoAnswerText) << c.what;
    }
  }
}

TEST(PictureExchange, RefusesEveryCutRecord) {
  const std::vector<uint8_t> request = Encoded(PictureRequest{"logo", 3, "C:\\data"}, &EncodePictureRequest);
  codectest::ExpectCutsRefused(request, 0, kPictureRequestSize, &DecodePictureRequest, kFimaRequestCutShortText);
  PictureReply picture;
  picture.rows = 1;
  picture.columns = 2;
  picture.cells = {7, 8};
  const std::vector<uint8_t> reply = EncodePictureReply(picture);
  // This reply is 1 + 80 + 4 + 2 = 87 bytes long; a cut inside the cells must give the same text
  // as one inside the message.
  codectest::ExpectCutsRefused(reply, 0, reply.size(), &DecodePictureReply, kFimaNoAnswerText);
}

}  // namespace
