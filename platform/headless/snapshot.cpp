/*
 * Turns the machine's current screen into files and reads pictures back. A picture is first drawn
 * whole into a 16-colour index buffer, by one routine for the framebuffer or another for the text
 * cells, and only then encoded as a palette PNG. The text dump skips the buffer and goes from
 * cells to UTF-8 directly. Everything written passes through one helper that fills a temporary
 * file and renames it, and the writers report failure as false.
 */
#include "platform/headless/snapshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/palette.h"

namespace headless {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen closes nothing.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// One to three bytes cover a 16-bit code point: 0xE9 becomes C3 A9, and 0x2588 becomes E2 96 88.
void AppendUtf8(std::string& out, uint16_t u) {
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | u >> 6);
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xE0 | u >> 12);
    out += char(0x80 | (u >> 6 & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
}

// Writes to a temporary name and renames, so a reader never sees half a file.
template <typename Writer>
bool WriteReplacing(const std::string& path, Writer write) {
  // Beside the target, so the rename stays within one folder and can replace an existing file.
  std::string temporary = path + ".tmp";
  bool written = false;
  {
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return false;
    written = write(file.get());
    // The flush runs even after a failed write, and brings out errors, such as a full disk, that
    // buffered writes have not shown yet. The block then closes the file before the rename.
    written = std::fflush(file.get()) == 0 && written;
  }
  // On failure the half-made file goes and whatever stood at the path before stays.
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// The screen as colour indices, 640 x 480, and the colours of the 16.
struct IndexedPicture {
  uint8_t index[pc::kScreenHeight][pc::kScreenWidth] = {};
  uint32_t palette[16] = {};
};

bool EncodePng(std::FILE* file, const IndexedPicture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in any later call by jumping back here, so this one branch cleans up
  // for all of them.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, pc::kScreenWidth, pc::kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = picture.palette[i];
    palette[i] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // At 8 bits a pixel an index row is already a PNG row; each index must stay below 16, the size
  // of the palette.
  for (int y = 0; y < pc::kScreenHeight; ++y) png_write_row(png, picture.index[y]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The framebuffer, index 0 in the background colour.
void DrawGraphics(const pc::Machine& m, IndexedPicture& picture) {
  for (int i = 0; i < 16; ++i) picture.palette[i] = pc::ShownColour(uint8_t(i), m.backgroundColour);
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x) picture.index[y][x] = m.framebuffer[y][x] & 15;
}

// The text cells as the window shows them: 8 x 16 cells of the console
// font in their colours (blinking characters shown), the 25 rows between
// black bands; no cursor, no pointer.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// (480 - 25 * 16) / 2 = 40 lines above the text and 40 below, left at index 0.
constexpr int kTextTop = (pc::kScreenHeight - pc::kTextRows * kCellHeight) / 2;

void DrawText(const pc::Machine& m, IndexedPicture& picture) {
  for (int i = 0; i < 16; ++i) picture.palette[i] = pc::kEgaPalette[i];
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell cell = m.text[row][column];
      const uint8_t foreground = cell.attribute & 15;
      // Three bits only, as bit 7 is the blink bit: attributes 0x1F and 0x9F both give colour 15
      // on 1.
      const uint8_t background = (cell.attribute >> 4) & 7;
      const uint8_t* glyph = fonts::Glyph8x16(cell.character);
      for (int line = 0; line < kCellHeight; ++line) {
        uint8_t* out = &picture.index[kTextTop + row * kCellHeight + line][column * kCellWidth];
        // The glyph's top bit is the leftmost pixel.
        for (int bit = 0; bit < kCellWidth; ++bit) out[bit] = (glyph[line] & (0x80 >> bit)) ? foreground : background;
      }
    }
  }
}

bool WritePicture(const std::string& path, void (*draw)(const pc::Machine&, IndexedPicture&)) {
  auto picture = std::make_unique<IndexedPicture>();
  draw(pc::Get(), *picture);
  return WriteReplacing(path, [&](std::FILE* file) { return EncodePng(file, *picture); });
}

}  // namespace

bool WritePng(const std::string& path) { return WritePicture(path, DrawGraphics); }

bool WriteTextPng(const std::string& path) { return WritePicture(path, DrawText); }

std::string TextDump() {
  const pc::Machine& m = pc::Get();
  std::string out;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      uint8_t c = m.text[row][column].character;
      // A cell holding 0 is written as a space, so no line of the dump loses a column.
      AppendUtf8(out, c == 0 ? ' ' : fonts::Cp437ToUnicode(c));
    }
    out += '\n';
  }
  return out;
}

bool WriteTextDump(const std::string& path) {
  std::string dump = TextDump();
  return WriteReplacing(path,
                        [&](std::FILE* file) { return std::fwrite(dump.data(), 1, dump.size(), file) == dump.size(); });
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Must be set before the buffer is sized: it makes libpng convert any PNG, palette ones
  // included, to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  pixels.resize(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(buffer[3 * i]) << 16 | uint32_t(buffer[3 * i + 1]) << 8 | buffer[3 * i + 2];
  return true;
}

}  // namespace headless
