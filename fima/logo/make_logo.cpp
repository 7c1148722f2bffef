// Draws the title picture "logo": an open ledger and the name "Orvanta" in
// 16 colours, sized for the space under acctmain's title bar, and writes it
// as a 16-colour bitmap to the path given. acctmain draws it at x 270; the
// screens' yellow title bars start at x 420 (from y 41 down), so the picture
// ends short of them.
#include <cstdio>
#include <vector>

#include "fima/bitmap_file.h"

namespace {

constexpr int kWidth = 148;
constexpr int kHeight = 38;
constexpr int kScale = 3;

// Colour numbers of the screen; 0 shows as acctmain's background.
constexpr uint8_t kBlue = 1, kRed = 4, kBrown = 6, kDarkGrey = 8, kWhite = 15;

// 5 x 7 letters of the name, rows top first, bit 4 the leftmost column.
struct Glyph {
  uint8_t rows[7];
};
constexpr Glyph kO{{0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}};
constexpr Glyph kR{{0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}};
constexpr Glyph kV{{0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}};
constexpr Glyph kA{{0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}};
constexpr Glyph kN{{0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}};
constexpr Glyph kT{{0x08, 0x08, 0x1E, 0x08, 0x08, 0x09, 0x06}};

class Canvas {
 public:
  Canvas() : cells_(kWidth * kHeight, 0) {}
  void Put(int x, int y, uint8_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) cells_[y * kWidth + x] = colour;
  }
  void Bar(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Put(x, y, colour);
  }
  void Letter(const Glyph& g, int left, int top, uint8_t colour) {
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        if (g.rows[r] & (0x10 >> c))
          Bar(left + c * kScale, top + r * kScale, left + (c + 1) * kScale - 1, top + (r + 1) * kScale - 1, colour);
  }
  const std::vector<uint8_t>& Cells() const { return cells_; }

 private:
  std::vector<uint8_t> cells_;
};

void DrawLedger(Canvas& canvas) {
  canvas.Bar(2, 7, 25, 30, kBrown);      // the cover
  canvas.Bar(4, 9, 12, 28, kWhite);      // left page
  canvas.Bar(15, 9, 23, 28, kWhite);     // right page
  canvas.Bar(13, 8, 14, 29, kDarkGrey);  // the spine
  for (int y = 12; y <= 27; y += 3) {    // ruled lines
    canvas.Bar(5, y, 11, y, kBlue);
    canvas.Bar(16, y, 22, y, kBlue);
  }
  canvas.Bar(6, 10, 6, 27, kRed);  // the money columns' margins
  canvas.Bar(21, 10, 21, 27, kRed);
}

void DrawName(Canvas& canvas) {
  const Glyph* name[] = {&kO, &kR, &kV, &kA, &kN, &kT, &kA};
  const int left = 29, top = 8, pitch = 5 * kScale + 2;
  for (int shadow = 1; shadow >= 0; --shadow) {
    for (int i = 0; i < 7; ++i)
      canvas.Letter(*name[i], left + i * pitch + 2 * shadow, top + 2 * shadow, shadow ? kDarkGrey : kBlue);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo OUTPUT\n");
    return 2;
  }
  Canvas canvas;
  DrawLedger(canvas);
  DrawName(canvas);
  std::vector<uint8_t> file = fima::EncodeBitmap16(kWidth, kHeight, canvas.Cells());
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) std::fprintf(stderr, "make_logo: cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
