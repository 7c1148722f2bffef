/*
 * Turns pixels back into text by matching cells against the font's glyphs, and counts the changes
 * in the frame around a box. PictureText loads a PNG and hands CellText a test for ink, so the
 * matching needs no knowledge of files or colours.
 */
#include "tests/support/picture_cells.h"

#include <algorithm>
#include <vector>

#include "platform/fonts.h"
#include "platform/headless/snapshot.h"

namespace fixture {

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

bool Read(const std::string& path, Picture& picture) {
  return headless::ReadPng(path, picture.width, picture.height, picture.pixels);
}

}  // namespace

std::string CellText(const std::function<bool(int x, int y)>& ink, int x, int y, int cells) {
  fonts::Load();
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    char read = '?';
    // Codes are tried upwards from the space, and the first glyph that agrees in all 64 pixels
    // wins.
    for (int c = ' '; c <= '~' && read == '?'; ++c) {
      const uint8_t* glyph = fonts::Glyph8x8(static_cast<uint8_t>(c));
      bool same = true;
      // The high bit is the left pixel: a glyph row of 0xC0 needs ink in columns 0 and 1 and none
      // in 2 to 7.
      for (int row = 0; row < 8 && same; ++row)
        for (int column = 0; column < 8 && same; ++column)
          same = ink(x + cell * 8 + column, y + row) == ((glyph[row] & (0x80 >> column)) != 0);
      if (same) read = static_cast<char>(c);
    }
    text.push_back(read);
  }
  return text;
}

std::string PictureText(const std::string& path, int x, int y, int cells, uint32_t background) {
  Picture picture;
  if (!Read(path, picture)) return {};
  return CellText(
      [&](int px, int py) {
        // Cells may reach past the picture's edge; the range test comes first so that those pixels
        // are never indexed.
        return px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
               picture.pixels[py * picture.width + px] != background;
      },
      x, y, cells);
}

int PixelsChangedAround(const std::string& path, const std::string& otherPath, const PixelRect& box, int margin) {
  Picture a, b;
  if (!Read(path, a) || !Read(otherPath, b) || a.width != b.width || a.height != b.height) return -1;
  int changed = 0;
  for (int y = std::max(0, box.y1 - margin); y <= std::min(a.height - 1, box.y2 + margin); ++y) {
    for (int x = std::max(0, box.x1 - margin); x <= std::min(a.width - 1, box.x2 + margin); ++x) {
      // With x1 = 10, x2 = 20 and margin 2, columns 8, 9, 21 and 22 count beside the box.
      const bool inside = x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
      if (!inside) changed += a.pixels[y * a.width + x] != b.pixels[y * b.width + x];
    }
  }
  return changed;
}

}  // namespace fixture
