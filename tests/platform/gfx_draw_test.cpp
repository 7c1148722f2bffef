/*
 * Checks the drawing calls by reading pixels back: each test starts on a freshly opened 640 x 480
 * screen, sets a colour or style, draws, and looks at the result. Shapes whose size can be worked
 * out by hand are checked with pixel counts, the others by comparing copies of the whole
 * framebuffer. Colour, line style, fill style and position stay set between calls within a test,
 * so the order of setters and drawing calls matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx.h"
#include "platform/machine.h"
#include "tests/platform/headless_machine.h"

namespace {

using gfx::FillPattern;
using gfx::LineStyle;

class GfxDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    // A fatal failure here makes gtest skip the test body, so nothing is drawn without a graphics
    // mode.
    ASSERT_EQ(gfx::OpenGraphics(), 0);
  }
  // Pixels of one colour in a rectangle (inclusive).
  static int Count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += gfx::GetPixel(x, y) == colour;
    return n;
  }
  // Flattens the framebuffer row by row, one byte a pixel, so index i is pixel (i % 640, i / 640).
  // The result is a copy that later drawing does not change.
  static std::vector<uint8_t> Screen() {
    const auto& fb = pc::Get().framebuffer;
    return std::vector<uint8_t>(&fb[0][0], &fb[0][0] + sizeof fb);
  }
};

TEST_F(GfxDraw, OpenGraphicsSetsTheLibraryDefaults) {
  EXPECT_TRUE(gfx::IsGraphicsMode());
  EXPECT_EQ(gfx::GetColour(), gfx::kWhite);
  EXPECT_EQ(gfx::MaxX(), 639);
  EXPECT_EQ(gfx::MaxY(), 479);
  EXPECT_EQ(gfx::GetLineSettings().thickness, gfx::kNormalWidth);
  EXPECT_EQ(gfx::GetFillSettings().pattern, FillPattern::Solid);
  EXPECT_EQ(Count(0), 640 * 480);
  gfx::CloseGraphics();
  EXPECT_FALSE(gfx::IsGraphicsMode());
}

TEST_F(GfxDraw, PixelsOutsideTheScreenAreIgnoredAndReadAsZero) {
  gfx::PutPixel(639, 479, 4);
  gfx::PutPixel(640, 10, 4);
  gfx::PutPixel(-1, 10, 4);
  gfx::PutPixel(10, 480, 4);
  EXPECT_EQ(gfx::GetPixel(639, 479), 4);
  EXPECT_EQ(gfx::GetPixel(640, 10), 0);
  // One pixel in all also rules out wrapping: in a flat buffer (640, 10) would land on (0, 11) and
  // (-1, 10) on (639, 9).
  EXPECT_EQ(Count(4), 1);
}

TEST_F(GfxDraw, LinesClipAndLeaveTheCurrentPosition) {
  gfx::SetColour(2);
  gfx::MoveTo(5, 6);
  gfx::Line(600, 100, 700, 100);  // runs past x 639
  // Only x 600 to 639 is on the screen, which makes 40 pixels.
  EXPECT_EQ(Count(2), 40);
  gfx::Line(-100000, 200, 100000, 200);  // far outside on both ends
  EXPECT_EQ(Count(2, 0, 200, 639, 200), 640);
  // The distance between these ends is larger than an int can hold. The slope is 1, so the line
  // passes through (300, 300).
  gfx::Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the diagonal through the screen
  EXPECT_EQ(gfx::GetPixel(300, 300), 2);
  gfx::Line(-5000, -10, 5000, -10);  // wholly off the screen
  // The one pixel in row 0 is (0, 0) of the diagonal; a line at y -10 clamped to the edge instead
  // of dropped would fill the row.
  EXPECT_EQ(Count(2, 0, 0, 639, 0), 1);
  EXPECT_EQ(gfx::GetX(), 5);
  EXPECT_EQ(gfx::GetY(), 6);
  gfx::LineTo(5, 16);
  // LineTo starts from the position that Line left alone: y 6 to 16 is 11 pixels, both ends
  // included.
  EXPECT_EQ(Count(2, 5, 6, 5, 16), 11);
  EXPECT_EQ(gfx::GetY(), 16);
}

TEST_F(GfxDraw, DottedLineDrawsTwoOnTwoOff) {
  gfx::SetColour(9);
  gfx::SetLineStyle(LineStyle::Dotted, gfx::kNormalWidth);
  gfx::Line(0, 0, 15, 0);
  std::string seen;
  for (int x = 0; x < 16; ++x) seen += gfx::GetPixel(x, 0) ? '#' : '.';
  EXPECT_EQ(seen, "##..##..##..##..");
}

TEST_F(GfxDraw, DottedThickLineStaysInsideTheSolidThickFootprint) {
  // One horizontal, one vertical, one mostly horizontal and one mostly vertical line that runs
  // leftwards.
  const int lines[][4] = {{20, 20, 200, 20}, {20, 20, 20, 200}, {10, 10, 300, 120}, {300, 10, 280, 400}};
  for (const auto& l : lines) {
    gfx::ClearDevice();
    gfx::SetColour(15);
    gfx::SetLineStyle(LineStyle::Solid, gfx::kThickWidth);
    gfx::Line(l[0], l[1], l[2], l[3]);
    std::vector<uint8_t> solid = Screen();
    gfx::ClearDevice();
    gfx::SetLineStyle(LineStyle::Dotted, gfx::kThickWidth);
    gfx::Line(l[0], l[1], l[2], l[3]);
    std::vector<uint8_t> dotted = Screen();
    int dottedCount = 0;
    for (size_t i = 0; i < solid.size(); ++i) {
      if (dotted[i]) {
        ++dottedCount;
        ASSERT_TRUE(solid[i]) << "dotted pixel outside the solid line at " << i % 640 << "," << i / 640;
      }
    }
    // An empty dotted line would pass the inside check without proving anything.
    EXPECT_GT(dottedCount, 0);
  }
}

TEST_F(GfxDraw, ThickFocusFrameIsCoveredBySolidThickFrame) {
  // A button's dotted focus frame is hidden again by a solid one in the face colour.
  gfx::SetFillStyle(FillPattern::Solid, 7);
  gfx::Bar(90, 90, 210, 150);
  std::vector<uint8_t> face = Screen();
  gfx::SetColour(11);
  gfx::SetLineStyle(LineStyle::Dotted, gfx::kThickWidth);
  gfx::Rectangle(100, 100, 200, 140);
  // The dots must have been visible first, or the comparison below would hold even if neither
  // frame was drawn.
  EXPECT_GT(Count(11), 0);
  gfx::SetColour(7);
  gfx::SetLineStyle(LineStyle::Solid, gfx::kThickWidth);
  gfx::Rectangle(100, 100, 200, 140);
  EXPECT_EQ(Screen(), face);
}

TEST_F(GfxDraw, RectangleIsFourLinesAndBarHasNoOutline) {
  gfx::SetColour(6);
  gfx::Rectangle(10, 10, 19, 14);
  // The frame is 10 wide and 5 high: two full rows of 10, and two sides of 3 because the corners
  // belong to the rows.
  EXPECT_EQ(Count(6), 2 * 10 + 2 * 3);
  EXPECT_EQ(gfx::GetPixel(15, 12), 0);
  gfx::SetColour(1);
  gfx::SetFillStyle(FillPattern::Solid, 5);
  gfx::Bar(630, 470, 700, 500);  // clipped at the corner
  EXPECT_EQ(Count(5), 10 * 10);
  EXPECT_EQ(Count(1), 0);
  gfx::SetFillStyle(FillPattern::Empty, 5);
  gfx::Bar(630, 470, 634, 479);  // the empty pattern fills with the background
  // Columns 630 to 634 are blanked over 10 rows, so 50 of the 100 pixels remain.
  EXPECT_EQ(Count(5), 5 * 10);
}

TEST_F(GfxDraw, FloodFillStopsAtTheBorderColour) {
  gfx::SetColour(8);
  gfx::Rectangle(50, 50, 90, 80);
  gfx::PutPixel(70, 65, 4);  // a foreign colour inside is filled over
  gfx::SetFillStyle(FillPattern::Solid, 7);
  gfx::FloodFill(60, 60, 8);
  // The inside runs from 51 to 89 and from 51 to 79, both inclusive: 39 x 29.
  EXPECT_EQ(Count(7), 39 * 29);
  EXPECT_EQ(Count(7, 0, 0, 639, 49), 0);
  EXPECT_EQ(Count(8), 2 * 41 + 2 * 29);
  gfx::FloodFill(50, 50, 8);  // a seed on the border fills nothing
  gfx::FloodFill(-1, 60, 8);
  EXPECT_EQ(Count(7), 39 * 29);
}

TEST_F(GfxDraw, FloodFillWithTheFillColourAlreadyPresentEnds) {
  gfx::SetFillStyle(FillPattern::Solid, 3);
  gfx::Bar(0, 0, 639, 479);
  gfx::SetColour(1);
  gfx::Rectangle(10, 10, 20, 20);
  // The seed already has the fill colour, so a fill that told visited pixels by colour change
  // alone could not make progress here.
  gfx::FloodFill(15, 15, 1);
  EXPECT_EQ(Count(1), 40);
  EXPECT_EQ(Count(3), 640 * 480 - 40);
}

TEST_F(GfxDraw, SavedImagePutBackLeavesTheScreenAsItWas) {
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 3) gfx::PutPixel(x, y, (x + y) % 16);
  std::vector<uint8_t> before = Screen();
  // A header of 4 bytes, then one byte for each of the 50 x 20 pixels.
  ASSERT_EQ(gfx::ImageSize(100, 100, 149, 119), 4u + 50 * 20);
  std::vector<uint8_t> image(gfx::ImageSize(100, 100, 149, 119));
  gfx::GetImage(100, 100, 149, 119, image.data());
  // The header holds width and height less one, as 16-bit values with the low byte first: 149 -
  // 100 = 49 and 119 - 100 = 19.
  EXPECT_EQ(image[0] | image[1] << 8, 49);
  EXPECT_EQ(image[2] | image[3] << 8, 19);

  gfx::SetFillStyle(FillPattern::Solid, 8);
  gfx::Bar(100, 100, 149, 119);
  gfx::PutImage(100, 100, image.data(), gfx::PutMode::Copy);
  EXPECT_EQ(Screen(), before);

  gfx::PutImage(100, 100, image.data(), gfx::PutMode::Xor);
  // A value XORed with itself is 0, so the area goes blank; the second XOR works on zeros and
  // brings the image back.
  EXPECT_EQ(Count(0, 100, 100, 149, 119), 50 * 20);
  gfx::PutImage(100, 100, image.data(), gfx::PutMode::Xor);
  EXPECT_EQ(Screen(), before);
}

TEST_F(GfxDraw, HighlightBarInvertsByXorAndImagesClipAtTheEdges) {
  gfx::SetFillStyle(FillPattern::Solid, 7);
  gfx::Bar(600, 460, 639, 479);
  // The rectangle reaches past the right and bottom edges, yet the size is that of all 51 x 31
  // pixels.
  std::vector<uint8_t> image(gfx::ImageSize(600, 460, 650, 490));
  gfx::GetImage(600, 460, 650, 490, image.data());
  gfx::SetFillStyle(FillPattern::Solid, 8);
  gfx::Bar(600, 460, 650, 490);
  gfx::PutImage(600, 460, image.data(), gfx::PutMode::Xor);
  EXPECT_EQ(Count(7 ^ 8, 600, 460, 639, 479), 40 * 20);
  gfx::PutImage(-20, -20, image.data(), gfx::PutMode::Copy);  // partly off the screen
  // Image pixel (20, 20) falls on the corner; it was taken from (620, 480), just below the screen,
  // and so counts as 0.
  EXPECT_EQ(gfx::GetPixel(0, 0), 0);
}

}  // namespace
