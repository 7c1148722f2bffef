#pragma once
// What a snapshot shows in a part of the screen: the characters of a row of
// 8 x 8 graphics text cells, read back by their glyphs whatever drew them and
// in which colour, and the pixels that changed around a box.
#include <cstdint>
#include <functional>
#include <string>

namespace fixture {

// `cells` characters from (x, y), the top left pixel of the first cell, as
// `ink` says which pixels are drawn; a cell that is no printable character
// reads '?'.
std::string CellText(const std::function<bool(int x, int y)>& ink, int x, int y, int cells);

// `cells` characters from (x, y), the top left pixel of the first cell, of
// the PNG at `path`; a pixel of the colour `background` (0xRRGGBB) is no
// ink, any other is. A cell that is no printable character reads '?'; a
// picture that cannot be read gives an empty text.
std::string PictureText(const std::string& path, int x, int y, int cells, uint32_t background);

struct PixelRect {
  int x1, y1, x2, y2;  // inclusive
};
// The pixels that differ between two pictures of one size within `margin`
// pixels around `box`, the box itself left out; -1 when either picture
// cannot be read or their sizes differ.
int PixelsChangedAround(const std::string& path, const std::string& otherPath, const PixelRect& box, int margin);

}  // namespace fixture
