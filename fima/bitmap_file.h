#pragma once
// 16-colour Windows bitmaps: the two headers, the 4-bit rows stored bottom
// up, and a writer for our own pictures.
#include <cstdint>
#include <vector>

#include "common/picture_exchange.h"

namespace fima {

constexpr std::size_t kBitmapHeadersSize = 14 + 40;
constexpr std::size_t kBitmapPaletteSize = 16 * 4;

struct BitmapHeaders {
  // file header
  uint16_t signature = 0;
  uint32_t fileSize = 0;
  uint16_t reserved1 = 0, reserved2 = 0;
  uint32_t pixelOffset = 0;
  // information header
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xResolution = 0, yResolution = 0;
  uint32_t coloursUsed = 0, importantColours = 0;

  // The picture uses the low 16 bits of these three.
  int16_t Width() const { return static_cast<int16_t>(width & 0xFFFF); }
  int16_t Height() const { return static_cast<int16_t>(height & 0xFFFF); }
  uint16_t PixelOffset() const { return static_cast<uint16_t>(pixelOffset & 0xFFFF); }
  // Bytes of one stored row: the width rounded up to 8 pixels, 2 a byte.
  std::size_t StoredRowBytes() const { return (static_cast<std::size_t>(Width()) + 7) / 8 * 4; }
  // Where a stored row starts in the file.
  std::size_t StoredRowOffset(int storedRow) const {
    return PixelOffset() + static_cast<std::size_t>(storedRow) * StoredRowBytes();
  }
  // An uncompressed 4-bit picture stored bottom up with a place to start.
  bool IsReadable() const;
};

// False when fewer than the 54 header bytes are given.
bool DecodeBitmapHeaders(const uint8_t* data, std::size_t n, BitmapHeaders& headers);

// The first stored row a reply needs: rows below the 200th are dropped.
int FirstNeededStoredRow(const BitmapHeaders& headers);

// Decodes stored rows from `firstStoredRow` on, taken from `pixels` (the
// file's bytes from that row's start, possibly cut short), into a success
// reply of at most 200 rows and 250 columns. Cells the data never reaches
// stay 0.
common::PictureReply ReadBitmapPixels(const BitmapHeaders& headers, int firstStoredRow,
                                      const std::vector<uint8_t>& pixels);

// A whole file in memory to its reply; `path` names it in a failure message.
common::PictureReply DecodeBitmapFile(const std::vector<uint8_t>& file, const std::string& path);
common::PictureReply BadPictureReply(const std::string& path);

// A 16-colour bitmap of `pixels` (width x height colour numbers, top row
// first) with the default EGA palette.
std::vector<uint8_t> EncodeBitmap16(int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace fima
