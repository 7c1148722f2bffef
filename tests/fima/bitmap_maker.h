#pragma once
// Bitmap files for the picture tests, written byte by byte here, apart
// from the writer under test.
#include <cstdint>
#include <vector>

namespace bitmaptest {

// A 4-bit bitmap written byte by byte here, independent of the writer
// under test: `stored` holds the stored rows, bottom row first.
inline std::vector<uint8_t> MakeBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& stored,
                                uint16_t bitsPerPixel = 4, uint32_t compression = 0, uint32_t pixelOffset = 118) {
  std::vector<uint8_t> file;
  auto u16 = [&](uint32_t v) {
    file.push_back(v & 0xFF);
    file.push_back((v >> 8) & 0xFF);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  file.push_back('B');
  file.push_back('M');
  u32(static_cast<uint32_t>(pixelOffset + stored.size()));
  u16(0);
  u16(0);
  u32(pixelOffset);
  u32(40);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(bitsPerPixel);
  u32(compression);
  u32(static_cast<uint32_t>(stored.size()));
  u32(2835);
  u32(2835);
  u32(16);
  u32(16);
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
