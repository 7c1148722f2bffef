/*
 * Turns two gzip-compressed console fonts and one stroked face on the host into glyph tables held
 * in static storage, and hands out glyphs by character code. The bitmap fonts are unpacked, parsed
 * and reordered to code page 437, while the stroked face stays in file order from ASCII 32. Every
 * accessor that needs font data calls the loader first, so callers need no set-up and only the
 * first call reads files. A file that cannot be read or parsed ends the process, so no accessor
 * has a load failure to report.
 */
#include "platform/fonts.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace fonts {
namespace {

constexpr const char* kFont8x8Path = "/usr/share/consolefonts/alt-8x8.psf.gz";
constexpr const char* kFont8x16Path = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr const char* kTriplexPath = "/usr/share/hershey-fonts/rowmant.jhf";

// Indexed by the code page 437 byte. It answers Cp437ToUnicode and also gives ReadPsf the key
// under which it looks up each glyph.
const uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// Each glyph has room for 16 rows; the 8-row font fills the first 8 bytes and leaves the rest
// zero.
struct BitmapFont {
  int height = 0;
  uint8_t glyphs[256][16] = {};
};

BitmapFont font8x8;
BitmapFont font8x16;
// ASCII 32 onwards; built on first use, as programs load fonts from their
// global constructors.
std::vector<StrokeGlyph>& Triplex() {
  static std::vector<StrokeGlyph> glyphs;
  return glyphs;
}
// Both extents start at 0, so the range always takes in y = 0, whatever the glyphs hold.
int triplexTop = 0, triplexBottom = 0;
bool loaded = false;

// Never returns, so the parsers go on after a failed check without an error path of their own.
[[noreturn]] void Missing(const char* path, const char* package, const char* why) {
  std::fprintf(stderr, "Orvanta: cannot read the font file %s (%s); install the Debian package %s\n", path, why,
               package);
  std::exit(1);
}

std::string ReadGzip(const char* path, const char* package) {
  gzFile file = gzopen(path, "rb");
  if (!file) Missing(path, package, std::strerror(errno ? errno : ENOENT));
  std::string data;
  char buffer[4096];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.append(buffer, n);
  // gzread gives 0 at the end of the data and a negative count on error, so the last count tells
  // the two apart.
  bool failed = n < 0;
  gzclose(file);
  if (failed) Missing(path, package, "damaged");
  return data;
}

// Little-endian read; the caller makes sure that four bytes exist at `at`. The top byte is widened
// to unsigned first, as a shift by 24 could reach the sign bit of an int.
uint32_t Le32(const std::string& d, size_t at) {
  return uint8_t(d[at]) | uint8_t(d[at + 1]) << 8 | uint8_t(d[at + 2]) << 16 | uint32_t(uint8_t(d[at + 3])) << 24;
}

// The glyphs of a PSF file (version 1 or 2) in code page 437 order: through
// the font's Unicode table when it has one, else in file order.
void ReadPsf(const char* path, int height, BitmapFont& font) {
  const char* package = "console-data";
  std::string d = ReadGzip(path, package);
  size_t glyphCount = 0, glyphBytes = 0, offset = 0;
  bool hasTable = false, psf2 = false;
  // Version 1 has a 4-byte header: two magic bytes, a mode byte (bit 0 for 512 glyphs, bits 1 and
  // 2 for a table) and the bytes per glyph.
  if (d.size() >= 4 && uint8_t(d[0]) == 0x36 && uint8_t(d[1]) == 0x04) {
    glyphCount = (d[2] & 1) ? 512 : 256;
    hasTable = (d[2] & 6) != 0;
    glyphBytes = uint8_t(d[3]);
    offset = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    offset = Le32(d, 8);
    hasTable = Le32(d, 12) & 1;
    glyphCount = Le32(d, 16);
    glyphBytes = Le32(d, 20);
    if (Le32(d, 24) != unsigned(height) || Le32(d, 28) != 8) Missing(path, package, "not an 8-pixel font");
  } else {
    Missing(path, package, "not a PSF font");
  }
  // This check keeps the copy below in bounds: a glyph is exactly `height` bytes, indexes 0 to 255
  // exist, and all bitmaps lie within the data. A version 1 font of 256 glyphs by 16 bytes needs
  // at least 4 + 4096 = 4100 bytes.
  if (glyphBytes != size_t(height) || glyphCount < 256 || d.size() < offset + glyphCount * glyphBytes)
    Missing(path, package, "damaged");
  std::map<uint32_t, size_t> byUnicode;
  if (hasTable) {
    // The table follows the last bitmap directly and holds one list of code points per glyph, in
    // glyph order.
    size_t at = offset + glyphCount * glyphBytes;
    for (size_t glyph = 0; glyph < glyphCount && at < d.size(); ++glyph) {
      if (!psf2) {
        while (at + 1 < d.size()) {
          uint16_t u = uint8_t(d[at]) | uint8_t(d[at + 1]) << 8;
          at += 2;
          if (u == 0xFFFF) break;
          // emplace keeps an existing entry, so when two glyphs claim one code point the earlier
          // glyph wins.
          if (u != 0xFFFE) byUnicode.emplace(u, glyph);
        }
      } else {
        // UTF-8 sequences, 0xFE starts a combining sequence, 0xFF ends the glyph.
        bool sequence = false;
        while (at < d.size()) {
          uint8_t b = d[at];
          if (b == 0xFF) {
            ++at;
            break;
          }
          // The flag holds until the glyph's 0xFF: code points within a sequence describe a
          // combination, so none of them is entered as a character by itself.
          if (b == 0xFE) {
            sequence = true;
            ++at;
            continue;
          }
          uint32_t u = b;
          // The lead byte tells how many bytes follow and how many of its own bits count. For E2
          // 98 BA, two follow and the mask 0x0F leaves 2; adding six bits twice gives 0x98, then
          // 0x263A.
          int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
          if (more) u = b & (0x3F >> more);
          ++at;
          for (int i = 0; i < more && at < d.size(); ++i) u = u << 6 | (uint8_t(d[at++]) & 0x3F);
          if (!sequence) byUnicode.emplace(u, glyph);
        }
      }
    }
  }
  font.height = height;
  for (int c = 0; c < 256; ++c) {
    size_t glyph = c;
    // Character 0 keeps glyph 0 without a lookup. A character the table lacks falls back to the
    // glyph at its own index.
    if (c != 0 && hasTable) {
      auto found = byUnicode.find(kCp437[c]);
      if (found != byUnicode.end()) glyph = found->second;
    }
    std::memcpy(font.glyphs[c], d.data() + offset + glyph * glyphBytes, height);
  }
}

// Hershey ".jhf": per glyph a 5-column number, a 3-column count of
// coordinate pairs, then the pairs as letters offset from 'R' (the first pair
// the left and right bounds, " R" lifts the pen). Long glyphs may continue on
// the next line.
void ReadJhf(const char* path) {
  const char* package = "hershey-fonts-data";
  std::FILE* file = std::fopen(path, "rb");
  if (!file) Missing(path, package, std::strerror(errno));
  std::string d;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) d.append(buffer, n);
  std::fclose(file);
  std::vector<StrokeGlyph>& triplex = Triplex();
  triplex.clear();
  size_t at = 0;
  auto skipLineEnds = [&]() {
    while (at < d.size() && (d[at] == '\n' || d[at] == '\r')) ++at;
  };
  // Skipping line ends here lets a glyph run over several lines. Blanks are passed on because they
  // are data, and -1 marks the end of the file.
  auto next = [&]() -> int {
    skipLineEnds();
    return at < d.size() ? static_cast<unsigned char>(d[at++]) : -1;
  };
  triplexTop = 0;
  triplexBottom = 0;
  while (true) {
    skipLineEnds();
    if (at >= d.size()) break;
    if (at + 8 > d.size()) Missing(path, package, "damaged");
    // atoi gives 0 for a field without digits, which the check on `count` then rejects.
    int count = std::atoi(d.substr(at + 5, 3).c_str());
    at += 8;
    if (count < 1) Missing(path, package, "damaged");
    StrokeGlyph glyph;
    int l = next(), r = next();
    if (l < 0 || r < 0) Missing(path, package, "damaged");
    // With bounds "MW", left is 77 - 82 = -5 and right is 87 - 82 = 5, an advance of 10.
    glyph.left = l - 'R';
    glyph.right = r - 'R';
    bool penUp = true;
    // Starts at 1 because the count includes the bounds pair: a count of 9 leaves 8 pairs to read.
    for (int i = 1; i < count; ++i) {
      int x = next(), y = next();
      if (x < 0 || y < 0) Missing(path, package, "damaged");
      // A pen lift stores no point; it only marks the next one as the start of a new stroke.
      if (x == ' ' && y == 'R') {
        penUp = true;
        continue;
      }
      StrokePoint p{int8_t(x - 'R'), int8_t(y - 'R'), penUp};
      penUp = false;
      triplexTop = std::min<int>(triplexTop, p.y);
      triplexBottom = std::max<int>(triplexBottom, p.y);
      glyph.points.push_back(p);
    }
    triplex.push_back(std::move(glyph));
  }
  // 95 glyphs cover ASCII 32 to 126.
  if (triplex.size() < 95) Missing(path, package, "damaged");
}

}  // namespace

// The flag is set last, once all three fonts are complete.
void Load() {
  if (loaded) return;
  ReadPsf(kFont8x8Path, 8, font8x8);
  ReadPsf(kFont8x16Path, 16, font8x16);
  ReadJhf(kTriplexPath);
  loaded = true;
}

const uint8_t* Glyph8x8(uint8_t character) {
  Load();
  return font8x8.glyphs[character];
}

const uint8_t* Glyph8x16(uint8_t character) {
  Load();
  return font8x16.glyphs[character];
}

uint16_t Cp437ToUnicode(uint8_t character) { return kCp437[character]; }

// 'A' (65) gives index 33. The pointer stays valid because the vector is filled only during the
// one load.
const StrokeGlyph* TriplexGlyph(uint8_t character) {
  Load();
  if (character < 32) return nullptr;
  size_t index = character - 32;
  return index < Triplex().size() ? &Triplex()[index] : nullptr;
}

// The extent is known only after the whole face has been read, hence the load first.
int TriplexTop() {
  Load();
  return triplexTop;
}

int TriplexBottom() {
  Load();
  return triplexBottom;
}

}  // namespace fonts
