#pragma once
// The fonts of the virtual PC, read from Debian's font packages at start:
// the 8 x 8 graphics text font and the 8 x 16 text-mode font (console-data),
// and the stroked triplex face (hershey-fonts-data). The window front end
// draws text mode from Glyph8x16.
#include <cstdint>
#include <vector>

namespace fonts {

// Reads every font once; a missing or damaged file ends the program with a
// message naming the package to install. Safe to call again.
void Load();

// 8 bytes (one a row, bit 7 the leftmost pixel) of a code page 437 character.
const uint8_t* Glyph8x8(uint8_t character);
// 16 bytes (one a row, bit 7 the leftmost pixel) of a code page 437 character.
const uint8_t* Glyph8x16(uint8_t character);

// The Unicode code point of a code page 437 character (text dumps, and the
// glyph lookup through the font's own Unicode table).
uint16_t Cp437ToUnicode(uint8_t character);

// A stroked glyph in font units: y grows downwards, the baseline at y = 9,
// capitals from y = -12.
struct StrokePoint {
  int8_t x, y;
  bool penUp;  // true: the pen lifts before this point (a new stroke starts)
};
struct StrokeGlyph {
  int left = 0, right = 0;  // the advance is right - left
  std::vector<StrokePoint> points;
};
// The triplex glyph of a printable ASCII character, or nullptr.
const StrokeGlyph* TriplexGlyph(uint8_t character);
// The vertical extent of the whole face in font units (every glyph lies in it).
int TriplexTop();
int TriplexBottom();

}  // namespace fonts
