/*
 * Turns a 4-bit Windows bitmap into a picture reply of colour numbers, and builds such a bitmap
 * from colour numbers. Reading goes from the headers through the readability check to the first
 * row worth decoding and then the pixels; the row size and offset sums count on that check having
 * passed. Both directions share the header field order, the bottom-up rows and the left pixel in
 * the high half of a byte.
 */
#include "fima/bitmap_file.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_codec.h"

using namespace common;

namespace fima {

namespace {

constexpr uint16_t kBitmapSignature = 0x4D42;  // "BM"

// The EGA default colours (red, green, blue); the palette stores them blue first.
constexpr uint8_t kEgaPalette[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

}  // namespace

// A bitmap stored top down has a negative height and is refused here as well. The width must be
// positive because StoredRowBytes converts it to an unsigned size.
bool BitmapHeaders::IsReadable() const {
  // A picture we cannot read is refused instead of sent as noise.
  return signature == kBitmapSignature && Width() > 0 && Height() > 0 && bitsPerPixel == 4 && compression == 0 &&
         PixelOffset() >= kBitmapHeadersSize;
}

// The reads must follow the order in which EncodeBitmap16 writes. On false the fields may be only
// partly filled, so the caller must not use them.
bool DecodeBitmapHeaders(const uint8_t* data, std::size_t n, BitmapHeaders& h) {
  ByteReader in(data, n);
  h.signature = in.U16();
  h.fileSize = in.U32();
  h.reserved1 = in.U16();
  h.reserved2 = in.U16();
  h.pixelOffset = in.U32();
  h.headerSize = in.U32();
  h.width = in.I32();
  h.height = in.I32();
  h.planes = in.U16();
  h.bitsPerPixel = in.U16();
  h.compression = in.U32();
  h.imageSize = in.U32();
  h.xResolution = in.I32();
  h.yResolution = in.I32();
  h.coloursUsed = in.U32();
  h.importantColours = in.U32();
  return in.Ok();
}

// With the limit of 200 rows, a height of 480 gives stored row 280, which is picture row 480 - 1 -
// 280 = 199, the lowest one kept.
int FirstNeededStoredRow(const BitmapHeaders& headers) { return std::max(0, headers.Height() - kPictureMaxRows); }

PictureReply ReadBitmapPixels(const BitmapHeaders& headers, int firstStoredRow, const std::vector<uint8_t>& pixels) {
  const int height = headers.Height();
  const std::size_t rowBytes = headers.StoredRowBytes();
  PictureReply reply;
  reply.message = "No Error";
  reply.rows = static_cast<int16_t>(std::min<int>(height, kPictureMaxRows));
  reply.columns = static_cast<int16_t>(std::min<int>(headers.Width(), kPictureMaxColumns));
  reply.cells.assign(static_cast<std::size_t>(reply.rows) * reply.columns, 0);
  // This index runs on from row to row, so the pixels must begin exactly at firstStoredRow.
  std::size_t at = 0;
  for (int stored = firstStoredRow; stored < height; ++stored) {
    const int row = height - 1 - stored;  // the first stored row is the bottom one
    for (std::size_t b = 0; b < rowBytes; ++b, ++at) {
      // Rows come bottom first, so data that ends early leaves the upper rows at 0 in a reply that
      // still reports success.
      if (at >= pixels.size()) return reply;
      const uint8_t byte = pixels[at];
      const int left = static_cast<int>(2 * b);
      for (int half = 0; half < 2; ++half) {
        const int column = left + half;
        // Drops row padding as well as cropped columns: a width of 10 is stored as 16 pixels, and
        // columns 10 to 15 end here.
        if (row < reply.rows && column < reply.columns)
          reply.cells[static_cast<std::size_t>(row) * reply.columns + column] = half == 0 ? byte >> 4 : byte & 0x0F;
      }
    }
  }
  return reply;
}

PictureReply BadPictureReply(const std::string& path) {
  char message[kPictureMessageSize];
  std::snprintf(message, sizeof message, "Error Bad Picture File %s", path.c_str());
  PictureReply reply;
  reply.errorFlag = 1;
  reply.message = message;
  return reply;
}

PictureReply DecodeBitmapFile(const std::vector<uint8_t>& file, const std::string& path) {
  BitmapHeaders headers;
  if (!DecodeBitmapHeaders(file.data(), file.size(), headers) || !headers.IsReadable()) return BadPictureReply(path);
  const int first = FirstNeededStoredRow(headers);
  const std::size_t start = headers.StoredRowOffset(first);
  std::vector<uint8_t> pixels;
  // A start at or past the end of the file leaves no pixels, which gives a success reply with
  // every cell 0.
  if (start < file.size()) pixels.assign(file.begin() + static_cast<std::ptrdiff_t>(start), file.end());
  return ReadBitmapPixels(headers, first, pixels);
}

// The pixels must hold width x height entries, since they are indexed without a check.
std::vector<uint8_t> EncodeBitmap16(int width, int height, const std::vector<uint8_t>& pixels) {
  BitmapHeaders h;
  h.signature = kBitmapSignature;
  h.width = width;
  h.height = height;
  // The published format pads rows to 4 bytes; our reader expects 8 pixels.
  const std::size_t rowBytes = h.StoredRowBytes();
  // For 10 x 3 pixels a row takes 8 bytes, so the offset is 54 + 64 = 118, the image 24 bytes and
  // the file 142.
  h.pixelOffset = static_cast<uint32_t>(kBitmapHeadersSize + kBitmapPaletteSize);
  h.imageSize = static_cast<uint32_t>(rowBytes * height);
  h.fileSize = h.pixelOffset + h.imageSize;
  h.headerSize = 40;
  h.planes = 1;
  h.bitsPerPixel = 4;
  h.xResolution = h.yResolution = 2835;  // 72 dots an inch
  h.coloursUsed = h.importantColours = 16;

  ByteWriter out;
  out.U16(h.signature);
  out.U32(h.fileSize);
  out.U16(h.reserved1);
  out.U16(h.reserved2);
  out.U32(h.pixelOffset);
  out.U32(h.headerSize);
  out.I32(h.width);
  out.I32(h.height);
  out.U16(h.planes);
  out.U16(h.bitsPerPixel);
  out.U32(h.compression);
  out.U32(h.imageSize);
  out.I32(h.xResolution);
  out.I32(h.yResolution);
  out.U32(h.coloursUsed);
  out.U32(h.importantColours);
  for (const auto& c : kEgaPalette) {
    out.U8(c[2]);
    out.U8(c[1]);
    out.U8(c[0]);
    out.U8(0);
  }
  for (int row = height - 1; row >= 0; --row) {
    for (std::size_t b = 0; b < rowBytes; ++b) {
      uint8_t byte = 0;
      for (int half = 0; half < 2; ++half) {
        const int column = static_cast<int>(2 * b) + half;
        // Positions beyond the width pad the row with 0; without this test they would read into
        // the next row's pixels.
        const uint8_t colour = column < width ? pixels[static_cast<std::size_t>(row) * width + column] & 0x0F : 0;
        byte = static_cast<uint8_t>(byte | (half == 0 ? colour << 4 : colour));
      }
      out.U8(byte);
    }
  }
  return out.Data();
}

}  // namespace fima
