// Text on the graphics screen: the 8 x 8 bitmap font scaled by whole
// factors, and the stroked triplex face.
#include <cmath>
#include <cstring>

#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/gfx_state.h"
#include "platform/machine.h"

namespace gfx {
namespace {

// The stroked fonts' size steps, as multiples of size 4, the face's own size.
constexpr double kStrokeSizeRatio[11] = {0, 3.0 / 5, 2.0 / 3, 3.0 / 4, 1.0, 4.0 / 3, 5.0 / 3, 2.0, 5.0 / 2, 3.0, 4.0};
// Pixels a font unit at size 1: the capitals (21 units) come out 8 pixels tall.
constexpr double kTriplexUnitAtSize1 = 8.0 / 21.0;

// Keeps the size within 1 to 10, which also keeps it a valid index into kStrokeSizeRatio.
int ClampSize(int size) { return size < 1 ? 1 : size > 10 ? 10 : size; }

// Dividing by the ratio of size 1 makes that size exactly kTriplexUnitAtSize1. Size 4 gives 8/21 /
// 0.6, about 0.635, so capitals of 21 units come out about 13 pixels tall.
double TriplexScale(int size) { return kTriplexUnitAtSize1 * kStrokeSizeRatio[ClampSize(size)] / kStrokeSizeRatio[1]; }

// Stays in font units so that callers round once, after scaling. Characters without a glyph add
// nothing, matching DrawTriplex, which skips them.
int TriplexAdvanceUnits(const char* text) {
  int units = 0;
  for (const char* p = text; *p; ++p)
    if (const fonts::StrokeGlyph* g = fonts::TriplexGlyph(uint8_t(*p))) units += g->right - g->left;
  return units;
}

void DrawDefault(int x, int y, const char* text, int colour, int size, bool vertical) {
  int n = ClampSize(size);
  int length = int(std::strlen(text));
  for (int i = 0; i < length; ++i) {
    const uint8_t* glyph = fonts::Glyph8x8(uint8_t(text[i]));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        for (int a = 0; a < n; ++a) {
          for (int b = 0; b < n; ++b) {
            if (!vertical) {
              Plot(x + (i * 8 + column) * n + b, y + row * n + a, colour);
            } else {
              // turned a quarter left: the text runs upwards from the bottom
              int along = (i * 8 + column) * n + b;
              // `y` stays the top of the text: with two characters at size 1, the first column
              // lands on y + 15 and the last on y.
              Plot(x + row * n + a, y + length * 8 * n - 1 - along, colour);
            }
          }
        }
      }
    }
  }
}

void DrawTriplex(int x, int y, const char* text, int colour, int size, bool vertical) {
  double scale = TriplexScale(size);
  int top = fonts::TriplexTop();
  int total = TriplexAdvanceUnits(text);
  int cursor = 0;
  for (const char* p = text; *p; ++p) {
    const fonts::StrokeGlyph* g = fonts::TriplexGlyph(uint8_t(*p));
    if (!g) continue;
    int px = 0, py = 0;
    for (const fonts::StrokePoint& point : g->points) {
      // The cursor is kept in font units and scaled afresh for each point, so rounding errors do
      // not build up along the text.
      int along = int(std::lround((cursor + point.x - g->left) * scale));
      int across = int(std::lround((point.y - top) * scale));
      int nx = vertical ? x + across : x + along;
      int ny = vertical ? y + int(std::lround(total * scale)) - along : y + across;
      // A pen-up point only moves. As px and py start at 0, a glyph must begin with one, or its
      // first stroke would run from the screen's corner. The line style in the settings plays no
      // part.
      if (!point.penUp) DrawLine(px, py, nx, ny, colour, LineStyle::Solid, kNormalWidth);
      px = nx;
      py = ny;
    }
    cursor += g->right - g->left;
  }
}

}  // namespace

// TextWidth and TextHeight use the stored size as it is, so it has to be clamped here.
void SetTextStyle(Font font, Direction direction, int size) { State().text = {font, direction, ClampSize(size)}; }

TextSettings GetTextSettings() { return State().text; }

void OutTextXY(int x, int y, const char* text) {
  if (!text || !*text) return;
  const GraphicsState& s = State();
  bool vertical = s.text.direction == Direction::Vertical;
  if (s.text.font == Font::Triplex) DrawTriplex(x, y, text, s.colour, s.text.size, vertical);
  else DrawDefault(x, y, text, s.colour, s.text.size, vertical);
  // Text is drawn into the framebuffer in either mode, but traced only while graphics mode is on.
  if (IsGraphicsMode()) pc::TraceText(x, y, s.colour, text, std::strlen(text));
  pc::Touch();
}

void OutText(const char* text) { OutTextXY(State().x, State().y, text); }

// Measures along the text, whatever its direction: three characters of the default font at size 2
// give 3 * 8 * 2 = 48.
int TextWidth(const char* text) {
  if (!text) return 0;
  const TextSettings& t = State().text;
  if (t.font == Font::Triplex) return int(std::lround(TriplexAdvanceUnits(text) * TriplexScale(t.size)));
  return int(std::strlen(text)) * 8 * t.size;
}

int TextHeight(const char* /*text*/) {
  const TextSettings& t = State().text;
  // The extra 1 counts both end rows: strokes may touch row 0 as well as the row at the full
  // scaled height.
  if (t.font == Font::Triplex)
    return int(std::ceil((fonts::TriplexBottom() - fonts::TriplexTop()) * TriplexScale(t.size))) + 1;
  return 8 * t.size;
}

}  // namespace gfx
