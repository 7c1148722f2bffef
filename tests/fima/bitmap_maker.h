#pragma once
// Bitmap files for the picture tests, written field by field here, apart
// from the writer under test.
#include <cstdint>
#include <vector>

#include "common/byte_codec.h"

namespace bitmaptest {

// A 4-bit bitmap written byte by byte here, independent of the writer
// under test: `stored` holds the stored rows, bottom row first.
inline std::vector<uint8_t> MakeBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& stored,
                                       uint16_t bitsPerPixel = 4, uint32_t compression = 0,
                                       uint32_t pixelOffset = 118) {
  common::ByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(static_cast<uint32_t>(pixelOffset + stored.size()));
  out.U16(0);
  out.U16(0);
  out.U32(pixelOffset);
  out.U32(40);
  out.U32(static_cast<uint32_t>(width));
  out.U32(static_cast<uint32_t>(height));
  out.U16(1);
  out.U16(bitsPerPixel);
  out.U32(compression);
  out.U32(static_cast<uint32_t>(stored.size()));
  out.U32(2835);
  out.U32(2835);
  out.U32(16);
  out.U32(16);
  std::vector<uint8_t> file = out.Data();
  file.resize(pixelOffset, 0);  // the palette, unread
  file.insert(file.end(), stored.begin(), stored.end());
  return file;
}

// Stored rows where every byte tells its place: row r (from the bottom), byte b.
inline std::vector<uint8_t> NumberedRows(int rowBytes, int rows) {
  std::vector<uint8_t> stored;
  for (int r = 0; r < rows; ++r)
    for (int b = 0; b < rowBytes; ++b) stored.push_back(static_cast<uint8_t>((r * 16 + b) & 0xFF));
  return stored;
}

}  // namespace bitmaptest
