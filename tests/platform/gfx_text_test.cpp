/*
 * Draws text in graphics mode on the headless machine and judges it by the pixels left on the
 * screen. A drawing test sets colour and style, writes its text, then has Drawn collect the extent
 * and count of that colour's pixels, mostly to compare them with TextWidth and TextHeight. Colour
 * and style are shared state of the graphics module, so they are set before the drawing or
 * measuring that depends on them. The last two tests look elsewhere: at the trace file and at the
 * font tables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "tests/platform/headless_machine.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

using gfx::Direction;
using gfx::Font;

class GfxText : public ::testing::Test {
 protected:
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    gfx::OpenGraphics();
  }
  // Starts inside out, so the first matching pixel sets all four edges; with no match count stays
  // 0 and x2 is below x1. The edges are inclusive: a width is x2 - x1 + 1.
  struct Box {
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1, count = 0;
  };
  static Box Drawn(int colour) {
    Box b;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (gfx::GetPixel(x, y) == colour) {
          b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
          ++b.count;
        }
    return b;
  }
};

TEST_F(GfxText, DefaultFontIsEightPixelsACharacterScaledBySize) {
  for (int size : {1, 2, 3}) {
    // Without this the box would also take in the ink of the previous size.
    gfx::ClearDevice();
    gfx::SetColour(14);
    gfx::SetTextStyle(Font::Default, Direction::Horizontal, size);
    gfx::OutTextXY(100, 50, "HWM");
    EXPECT_EQ(gfx::TextWidth("HWM"), 24 * size);
    EXPECT_EQ(gfx::TextHeight("HWM"), 8 * size);
    Box b = Drawn(14);
    EXPECT_GE(b.x1, 100);
    EXPECT_GE(b.y1, 50);
    EXPECT_LT(b.x2, 100 + 24 * size);
    EXPECT_LT(b.y2, 50 + 8 * size);
    // At size 2 the three cells span 48 pixels and the ink must span more than 40; letters drawn
    // over each other would stay within 16.
    EXPECT_GT(b.x2 - b.x1, 20 * size) << "three letters side by side";
  }
}

TEST_F(GfxText, TextIsTransparentAndKeepsThePosition) {
  gfx::SetFillStyle(gfx::FillPattern::Solid, 7);
  gfx::Bar(0, 0, 100, 20);
  gfx::SetColour(1);
  gfx::SetTextStyle(Font::Default, Direction::Horizontal, 1);
  gfx::MoveTo(4, 4);
  gfx::OutText("Ok");
  EXPECT_EQ(gfx::GetX(), 4);
  Box b = Drawn(0);
  // Bar includes both corners, so it covers 101 by 21, or 2121 pixels, and 305079 keep colour 0.
  // This needs a screen that is blank after SetUp.
  EXPECT_EQ(b.count, 640 * 480 - 101 * 21);  // no background drawn behind the letters
  EXPECT_GT(Drawn(1).count, 10);
  EXPECT_EQ(gfx::GetPixel(3, 4), 7);
}

TEST_F(GfxText, TriplexWidthAndHeightHoldWhatIsDrawn) {
  for (int size : {1, 4, 5, 10}) {
    gfx::ClearDevice();
    gfx::SetColour(15);
    gfx::SetTextStyle(Font::Triplex, Direction::Horizontal, size);
    // Drawn sees nothing beyond column 639, so the text has to fit the screen for the width check
    // to mean anything; the largest size gets only four characters.
    const char* text = size == 10 ? "Og(j" : "Orvanta (gjy)";
    gfx::OutTextXY(10, 20, text);
    int w = gfx::TextWidth(text), h = gfx::TextHeight(text);
    Box b = Drawn(15);
    ASSERT_GT(b.count, 0);
    EXPECT_GE(b.x1, 10) << size;
    EXPECT_GE(b.y1, 20) << size;
    // Ink may touch column 10 + w, one past the measured width, but the height allows no such
    // extra row.
    EXPECT_LE(b.x2, 10 + w) << size;
    EXPECT_LT(b.y2, 20 + h) << size;
    EXPECT_GT(b.x2 - b.x1, w * 8 / 10) << "the width is mostly ink, size " << size;
  }
}

TEST_F(GfxText, TriplexSizeOneCapitalsAreAboutEightPixels) {
  gfx::SetColour(15);
  gfx::SetTextStyle(Font::Triplex, Direction::Horizontal, 1);
  gfx::OutTextXY(10, 10, "H");
  Box b = Drawn(15);
  EXPECT_NEAR(b.y2 - b.y1 + 1, 8, 1);
  gfx::SetTextStyle(Font::Triplex, Direction::Horizontal, 2);
  int w2 = gfx::TextWidth("Hello");
  gfx::SetTextStyle(Font::Triplex, Direction::Horizontal, 8);
  // Triplex sizes are not held to plain multiples: size 8 must be more than three times as wide as
  // size 2, not exactly four times.
  EXPECT_GT(gfx::TextWidth("Hello"), 3 * w2);
}

TEST_F(GfxText, TextsAndModeSwitchesAreTraced) {
  const fixture::TempFolder folder("orvanta-trace");
  const std::string trace = folder / "trace.txt";
  {
    // Set after SetUp has opened graphics, so that first mode switch is not among the expected
    // events.
    const fixture::ScopedEnv traced("ORVANTA_TRACE", trace);
    gfx::SetColour(14);
    gfx::OutTextXY(10, 469, "Say \"Hi\"");
    // The leading newline moves the text to the second row, y 16. The newlines are not part of the
    // traced text, and its colour is 15, not the 14 set above.
    pc::EchoToScreen("\nNo\n", 4);  // standard output in graphics mode
    gfx::CloseGraphics();
    gfx::OpenGraphics();
  }
  std::ifstream in(trace);
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    long long ms;
    std::string rest;
    // Drops the time at the start of the line, which differs between runs. Reading stops at the
    // blank after it, hence the leading space in each expected event.
    fields >> ms;
    std::getline(fields, rest);
    events.push_back(rest);
  }
  const std::vector<std::string> expected = {" text 10 469 14 \"Say \\\"Hi\\\"\"", " text 0 16 15 \"No\"", " mode text",
                                             " mode graphics"};
  EXPECT_EQ(events, expected);
}

TEST_F(GfxText, FontsComeFromTheDebianFiles) {
  // 'A' of the 8 x 8 font has ink; the blank has none; the 8 x 16 box corner is a box corner.
  const uint8_t* a = fonts::Glyph8x8('A');
  const uint8_t* blank = fonts::Glyph8x8(' ');
  int ink = 0, none = 0;
  // Counts the rows of each glyph that hold any ink, not the pixels.
  for (int i = 0; i < 8; ++i) ink += a[i] != 0, none += blank[i] != 0;
  EXPECT_GT(ink, 4);
  EXPECT_EQ(none, 0);
  const uint8_t* corner = fonts::Glyph8x16(0xDA);  // top-left single-line corner
  // 0x18 picks the two middle columns of the bottom row.
  EXPECT_EQ(corner[15] & 0x18, 0x18) << "a vertical stroke reaching the bottom";
  EXPECT_EQ(corner[0], 0);
  ASSERT_NE(fonts::TriplexGlyph('A'), nullptr);
  // A character without a Triplex glyph gives a null pointer, which callers have to expect.
  EXPECT_EQ(fonts::TriplexGlyph(200), nullptr);
  EXPECT_EQ(fonts::Cp437ToUnicode(0xC4), 0x2500);
}

}  // namespace
