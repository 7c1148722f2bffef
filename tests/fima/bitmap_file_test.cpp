/*
 * Builds small 4-bit bitmaps in memory, passes them to DecodeBitmapFile and compares the reply's
 * cells with the nibbles that were stored. The input mostly comes from MakeBitmap, which does not
 * use the code under test, so a fault shared by reader and writer cannot hide; only the last test
 * feeds EncodeBitmap16's output back to the reader. Refused files are checked by error flag,
 * message and encoded reply size. The tests share no state and can run in any order.
 */
#include "fima/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/fima/bitmap_maker.h"

using namespace common;
using namespace fima;

namespace {

using bitmaptest::MakeBitmap;
using bitmaptest::NumberedRows;

TEST(BitmapPixels, SixteenSquareTopLeftComesFromTheLastStoredRow) {
  std::vector<uint8_t> stored(8 * 16, 0);
  stored[8 * 15] = 0x4E;  // last stored row, first byte
  PictureReply reply = DecodeBitmapFile(MakeBitmap(16, 16, stored), "C:\\logo");
  ASSERT_EQ(reply.errorFlag, 0);
  EXPECT_EQ(reply.message, "No Error");
  EXPECT_EQ(reply.rows, 16);
  EXPECT_EQ(reply.columns, 16);
  EXPECT_EQ(reply.cells.size(), 256u);
  EXPECT_EQ(reply.At(0, 0), 4);   // high 4 bits: the left pixel
  EXPECT_EQ(reply.At(0, 1), 14);  // low 4 bits: the right one
  EXPECT_EQ(reply.At(15, 0), 0);
  // The encoded reply spends one byte on a cell, not a nibble: 16 x 16 cells add 256 bytes after
  // the head.
  EXPECT_EQ(EncodePictureReply(reply).size(), kPictureReplyHeadSize + 256);
}

struct SizeCase {
  int width, height;
  int rows, columns;  // of the reply
  // Two pixels share a byte and the row is padded to a multiple of 4 bytes: 9 pixels need 5 bytes
  // and take 8, 17 need 9 and take 12.
  int rowBytes;       // stored
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class BitmapSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Every cell of the reply holds the nibble of its own stored byte: rows
// reversed, stored rows read a multiple of 8 pixels wide, larger pictures
// cut to their top-left 250 x 200.
TEST_P(BitmapSizeTest, CellsComeFromTheirStoredNibbles) {
  const SizeCase& c = GetParam();
  std::vector<uint8_t> stored = NumberedRows(c.rowBytes, c.height);
  PictureReply reply = DecodeBitmapFile(MakeBitmap(c.width, c.height, stored), "p");
  // ASSERT stops the test here, so the loops below never index a reply of the wrong shape.
  ASSERT_EQ(reply.errorFlag, 0);
  ASSERT_EQ(reply.rows, c.rows);
  ASSERT_EQ(reply.columns, c.columns);
  for (int row = 0; row < c.rows; ++row) {
    // Counted from the file's full height, not the reply's: at 300 x 250, reply row 0 is stored
    // row 249 and reply row 199 is stored row 50, so the cut drops the picture's bottom 50 rows.
    const int storedRow = c.height - 1 - row;
    for (int column = 0; column < c.columns; ++column) {
      const uint8_t byte = stored[static_cast<std::size_t>(storedRow) * c.rowBytes + column / 2];
      ASSERT_EQ(reply.At(row, column), column % 2 == 0 ? byte >> 4 : byte & 0x0F) << row << "," << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapSizeTest,
                         ::testing::Values(SizeCase{16, 16, 16, 16, 8}, SizeCase{10, 3, 3, 10, 8},
                                           SizeCase{1, 1, 1, 1, 4}, SizeCase{9, 2, 2, 9, 8}, SizeCase{17, 5, 5, 17, 12},
                                           SizeCase{300, 250, 200, 250, 152}, SizeCase{250, 200, 200, 250, 128},
                                           SizeCase{200, 38, 38, 200, 100}));

TEST(BitmapPixels, FileCutShortLeavesTheUnreachedCellsZero) {
  // only the bottom row and 6 bytes of the next are stored
  std::vector<uint8_t> file = MakeBitmap(16, 4, std::vector<uint8_t>(8 + 6, 0x77));
  PictureReply reply = DecodeBitmapFile(file, "p");
  ASSERT_EQ(reply.errorFlag, 0);
  ASSERT_EQ(reply.rows, 4);
  EXPECT_EQ(reply.At(3, 15), 7);
  EXPECT_EQ(reply.At(2, 11), 7);
  // Six bytes hold 12 pixels, columns 0 to 11, so column 12 is the first one without data.
  EXPECT_EQ(reply.At(2, 12), 0);
  EXPECT_EQ(reply.At(0, 0), 0);
}

// The gap from byte 118 to 200 is zero filled, so a reader that assumed the usual offset would
// find 0 here instead of 1 and 2.
TEST(BitmapPixels, PixelOffsetIsWhereTheRowsStart) {
  std::vector<uint8_t> stored(4, 0x12);
  PictureReply reply = DecodeBitmapFile(MakeBitmap(8, 1, stored, 4, 0, 200), "p");
  ASSERT_EQ(reply.errorFlag, 0);
  EXPECT_EQ(reply.At(0, 0), 1);
  EXPECT_EQ(reply.At(0, 7), 2);
}

struct BadCase {
  const char* what;
  std::vector<uint8_t> file;
};

TEST(BitmapPixels, UnreadableFilesGiveTheErrorFlagAndThePath) {
  std::vector<uint8_t> good = MakeBitmap(8, 2, std::vector<uint8_t>(8, 0x11));
  std::vector<uint8_t> wrongSignature = good;
  wrongSignature[0] = 'X';
  // 40 bytes end inside the 54 bytes that the two headers take.
  std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 40);
  const BadCase cases[] = {
      {"wrong signature", wrongSignature},
      {"header cut short", shortHeader},
      {"empty file", {}},
      {"8 bits a pixel", MakeBitmap(8, 2, std::vector<uint8_t>(16, 1), 8)},
      {"compressed", MakeBitmap(8, 2, std::vector<uint8_t>(8, 1), 4, 2)},
      {"width 0", MakeBitmap(0, 2, {})},
      {"height 0", MakeBitmap(8, 0, {})},
      {"top-down rows", MakeBitmap(8, -2, std::vector<uint8_t>(8, 1))},
      {"pixel offset inside the headers", MakeBitmap(8, 2, std::vector<uint8_t>(8, 1), 4, 0, 20)},
  };
  for (const BadCase& c : cases) {
    PictureReply reply = DecodeBitmapFile(c.file, "C:\\BOOKS\\logo");
    EXPECT_EQ(reply.errorFlag, 1) << c.what;
    EXPECT_EQ(reply.message, "Error Bad Picture File C:\\BOOKS\\logo") << c.what;
    EXPECT_EQ(EncodePictureReply(reply).size(), 81u) << c.what;
  }
}

TEST(BitmapWriter, WrittenPictureReadsBackCellForCell) {
  const int width = 13, height = 7;
  std::vector<uint8_t> pixels(width * height);
  // 7 and 16 share no factor, so 16 cells in a row take all 16 values. The seven rows start with
  // 0, 11, 6, 1, 12, 7 and 2, so swapped rows would show. The odd width also leaves half a byte
  // and padding at the end of a stored row.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) % 16);
  PictureReply reply = DecodeBitmapFile(EncodeBitmap16(width, height, pixels), "p");
  ASSERT_EQ(reply.errorFlag, 0);
  EXPECT_EQ(reply.cells, pixels);
}

}  // namespace
