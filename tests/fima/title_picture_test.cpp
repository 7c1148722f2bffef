// The picture command, run as acctmain runs it.
#include <gtest/gtest.h>

#include "fima/bitmap_file.h"
#include "tests/fima/bitmap_maker.h"
#include "tests/fima/fima_run.h"

using namespace common;

namespace {

using fimatest::FimaRun;
using fimatest::Slot;

class PictureRun : public FimaRun {
 protected:
  // The request of command 6 for a name in the program folder `folder`.
  fixture::ProgramRun AskFor(const std::string& name, const std::string& folder) {
    ByteWriter request;
    request.TextSlot(name.c_str(), 80);
    request.I16(7);
    // The request names the data folder, while the picture is looked for in the folder above it,
    // which is why the error messages below show the path without "\data".
    request.TextSlot((DosPath(folder) + "\\data").c_str(), 90);
    return Run(6, request.Data());
  }
  PictureReply Answer() {
    const std::vector<uint8_t> bytes = Reply();
    ByteReader in(bytes);
    Result<PictureReply> reply = DecodePictureReply(in);
    // A reply that cannot be decoded fails the test here, and the empty reply returned lets the
    // caller go on to its own checks.
    EXPECT_TRUE(reply.Ok()) << reply.Message();
    return reply.ValueOr(PictureReply{});
  }
};

TEST_F(PictureRun, OurLogoFitsTheTitleBar) {
  fixture::ProgramRun run = AskFor("logo", fixture::ProgramFolder());
  ASSERT_EQ(run.status, 0) << run.errors;
  PictureReply reply = Answer();
  ASSERT_EQ(reply.errorFlag, 0) << reply.message;
  EXPECT_EQ(reply.message, "No Error");
  // drawn at (270,16): it must stay above the rule at y 56 and left of the clock at x 540
  EXPECT_LE(reply.rows, 39);
  // From x 270, 270 columns end exactly at the clock's x 540.
  EXPECT_LE(reply.columns, 270);
  // and, reaching below y 41, it ends left of the screens' yellow titles at x 420
  if (reply.rows > 25) {
    // Starting at y 16, 25 rows reach y 41, so only a taller picture has to keep within these 150
    // columns.
    EXPECT_LE(270 + reply.columns, 420);
  }
  EXPECT_GT(reply.rows, 20);
  int blue = 0;
  for (uint8_t cell : reply.cells) {
    ASSERT_LT(cell, 16);
    blue += cell == 1;
  }
  EXPECT_GT(blue, 200);
}

TEST_F(PictureRun, PictureOfTenColumnsDropsTheStoredPadding) {
  // Ten pixels of 4 bits need 5 bytes, and bitmap rows are padded to a multiple of 4, so each row
  // is stored in 8.
  std::vector<uint8_t> stored = bitmaptest::NumberedRows(8, 3);
  folder_.WriteFile("pic", bitmaptest::MakeBitmap(10, 3, stored));
  fixture::ProgramRun run = AskFor("pic", folder_.Path());
  ASSERT_EQ(run.status, 0);
  PictureReply reply = Answer();
  ASSERT_EQ(reply.errorFlag, 0);
  ASSERT_EQ(reply.rows, 3);
  ASSERT_EQ(reply.columns, 10);
  // The request takes 80 + 2 + 90 = 172 bytes and the reply only 85 + 3 * 10 = 115, so the
  // exchange file keeps its length and the request's tail stays behind the reply.
  EXPECT_EQ(Reply().size(), 172u) << "the reply is shorter than the request";
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 10; ++column) {
      // Bitmaps store the bottom row first, so row 0 is read from stored row 2. A byte holds two
      // pixels, the left one in its high half: column 3 is the low half of byte 1.
      const uint8_t byte = stored[static_cast<std::size_t>(2 - row) * 8 + column / 2];
      EXPECT_EQ(reply.At(row, column), column % 2 ? byte & 0x0F : byte >> 4) << row << "," << column;
    }
}

TEST_F(PictureRun, LargePictureSentAsItsTopLeftCorner) {
  // 300 pixels take 150 bytes, padded to 152 a row.
  std::vector<uint8_t> stored(152 * 250, 0x00);
  // 125 bytes cover columns 0 to 249, just the width that is sent, alternating colours 9 and 10.
  for (int b = 0; b < 125; ++b) stored[static_cast<std::size_t>(249) * 152 + b] = 0x9A;  // the top row
  // Stored row 50 is row 249 - 50 = 199 from the top, the last one sent.
  stored[static_cast<std::size_t>(50) * 152] = 0xC0;                                     // row 199, column 0
  folder_.WriteFile("big", bitmaptest::MakeBitmap(300, 250, stored));
  ASSERT_EQ(AskFor("big", folder_.Path()).status, 0);
  PictureReply reply = Answer();
  ASSERT_EQ(reply.rows, 200);
  ASSERT_EQ(reply.columns, 250);
  EXPECT_EQ(Reply().size(), 85u + 200 * 250);
  EXPECT_EQ(reply.At(0, 0), 9);
  EXPECT_EQ(reply.At(0, 249), 10);
  EXPECT_EQ(reply.At(199, 0), 12);
  EXPECT_EQ(reply.At(199, 1), 0);
}

TEST_F(PictureRun, MissingFileAnswersTheFlagAndThePath) {
  fixture::ProgramRun run = AskFor("nothere", folder_.Path());
  EXPECT_EQ(run.status, 1);
  PictureReply reply = Answer();
  EXPECT_EQ(reply.errorFlag, 1);
  EXPECT_EQ(reply.message, "Error File Missing " + DosPath(folder_.Path()) + "\\nothere");
}

TEST_F(PictureRun, FileThatIsNoPictureAnswersTheFlag) {
  folder_.WriteText("notes", "These are no pixels, only words.");
  ASSERT_EQ(AskFor("notes", folder_.Path()).status, 1);
  PictureReply reply = Answer();
  EXPECT_EQ(reply.errorFlag, 1);
  EXPECT_EQ(reply.message, "Error Bad Picture File " + DosPath(folder_.Path()) + "\\notes");
}

TEST_F(PictureRun, RequestCutShortGetsNoReply) {
  // Only the name's slot is sent, without the number and the folder that should follow.
  const std::vector<uint8_t> request = Slot("logo", 80);
  fixture::ProgramRun run = Run(6, request);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Reply(), request);
}

}  // namespace
