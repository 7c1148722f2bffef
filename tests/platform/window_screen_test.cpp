// The picture the window shows, composed from the machine without a display.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/sdl/screen_composer.h"
#include "platform/sdl/screen_layout.h"

namespace {

using sdlfe::BlinkPhase;
using sdlfe::kCellHeight;
using sdlfe::kCellWidth;
using sdlfe::kTextTop;

// Composed pictures are flat rows of kWidth pixels with no padding, so the tests read the pixel at
// x, y as pixels[y * kWidth + x].
constexpr int kWidth = pc::kScreenWidth;

// A font whose every glyph has its left half lit, so each cell shows one
// foreground and one background column block.
const uint8_t* HalfGlyph(uint8_t) {
  // Each byte is one line of the glyph with the high bit leftmost, so 0xF0 lights columns 0 to 3
  // and leaves 4 to 7 unlit. The array is static because the caller reads through the returned
  // pointer after the function has ended.
  static const uint8_t rows[16] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
                                   0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
  return rows;
}

// The result is compared with whole pixels, so it has to carry the same 0xFF top byte that
// composed pixels have.
uint32_t Colour(int index) { return sdlfe::PaletteColour(index); }

class WindowScreenTest : public ::testing::Test {
 protected:
  // The base state is graphics mode with a mouse installed but hidden. A test shows the pointer by
  // raising the counter from -1 to 0.
  void SetUp() override {
    machine->mode = pc::VideoMode::Graphics;
    machine->mouseInstalled = 1;
    machine->mouseShowCounter = -1;
  }

  // The phase holds textOn, then cursorOn. With both on by default, a test that is not about
  // blinking sees every character and any visible cursor.
  std::vector<uint32_t> Compose(BlinkPhase phase = {true, true}) {
    std::vector<uint32_t> pixels(kWidth * pc::kScreenHeight);
    sdlfe::ComposeScreen(*machine, HalfGlyph, phase, pixels.data());
    return pixels;
  }

  // The top-left pixel of a text cell, and its first unlit pixel.
  static uint32_t CellForeground(const std::vector<uint32_t>& pixels, int column, int row, int line = 0) {
    return pixels[(kTextTop + row * kCellHeight + line) * kWidth + column * kCellWidth];
  }
  static uint32_t CellBackground(const std::vector<uint32_t>& pixels, int column, int row, int line = 0) {
    // Offset 7 is the last column of the cell, which HalfGlyph never lights, so it shows the
    // background unless the cursor covers it.
    return pixels[(kTextTop + row * kCellHeight + line) * kWidth + column * kCellWidth + 7];
  }

  // Overwrites every cell with light grey on black and hides the cursor. Tests call it first and
  // set their own cells afterwards, or those cells would be lost.
  void TextMode() {
    machine->mode = pc::VideoMode::Text;
    machine->cursorVisible = 0;
    for (auto& row : machine->text)
      for (auto& cell : row) cell = {'A', 0x07};
  }

  // Every test gets a new fixture and so a new machine; nothing a test changes here reaches the
  // next one.
  std::unique_ptr<pc::Machine> machine = std::make_unique<pc::Machine>();
};

TEST_F(WindowScreenTest, GraphicsShowsEveryIndexThroughThePaletteAndZeroAsTheBackground) {
  machine->backgroundColour = 3;
  // The diagonal pattern puts all 16 indices on the screen, and neighbours differ, so a picture
  // shifted by one row or column would not match.
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < kWidth; ++x) machine->framebuffer[y][x] = uint8_t((x + y) % 16);
  const std::vector<uint32_t> pixels = Compose();
  // An assertion that ends the test at the first wrong pixel, since one general error could
  // otherwise report hundreds of thousands of them.
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(pixels[y * kWidth + x], 0xFF000000u | pc::ShownColour(machine->framebuffer[y][x], 3)) << x << "," << y;
  EXPECT_EQ(pixels[0], Colour(3));  // index 0 in the background colour
  EXPECT_EQ(pixels[1], Colour(1));
}

TEST_F(WindowScreenTest, PointerIsDrawnOverThePictureButNeverIntoTheFramebuffer) {
  machine->backgroundColour = 3;
  machine->mouseX = 100;
  machine->mouseY = 50;
  // Copied before the first Compose, so the comparison at the end covers all four cases.
  const auto before = std::make_unique<pc::Machine>(*machine);

  struct Case {
    int16_t counter;
    uint8_t installed;
    bool drawn;
  };
  // The pointer shows only when the counter is 0 and a mouse is installed; either condition
  // failing hides it.
  for (const Case c : {Case{-1, 1, false}, Case{0, 1, true}, Case{-2, 1, false}, Case{0, 0, false}}) {
    machine->mouseShowCounter = c.counter;
    machine->mouseInstalled = c.installed;
    const std::vector<uint32_t> pixels = Compose();
    // The arrow's tip is outlined in black, its inside white.
    EXPECT_EQ(pixels[50 * kWidth + 100] == Colour(0), c.drawn) << c.counter;
    // Five lines below the tip and two columns to its right lies inside the arrow, so this checks
    // the fill where the tip checks the outline.
    EXPECT_EQ(pixels[55 * kWidth + 102] == Colour(15), c.drawn) << c.counter;
    // The tip is the pointer's leftmost pixel on its line, so the pixel before it keeps the
    // background colour whether or not the arrow is drawn.
    EXPECT_EQ(pixels[50 * kWidth + 99], Colour(3));
  }
  EXPECT_EQ(std::memcmp(before->framebuffer, machine->framebuffer, sizeof machine->framebuffer), 0);
}

TEST_F(WindowScreenTest, PointerClipsAtTheScreenEdge) {
  machine->backgroundColour = 3;
  machine->mouseShowCounter = 0;
  // The tip sits on the very last pixel, so only that one pixel of the arrow fits. Drawing the
  // next line of it would write past the end of the buffer.
  machine->mouseX = kWidth - 1;
  machine->mouseY = pc::kScreenHeight - 1;
  const std::vector<uint32_t> pixels = Compose();
  EXPECT_EQ(pixels.back(), Colour(0));
}

TEST_F(WindowScreenTest, TextCellsUseTheirAttributeColours) {
  TextMode();
  // The low four bits of an attribute are the foreground and the bits above them the background:
  // 0x1E gives 14 on 1, 0x4F gives 15 on 4.
  machine->text[0][0] = {'A', 0x1E};    // yellow on blue
  machine->text[24][79] = {'A', 0x4F};  // white on red
  const std::vector<uint32_t> pixels = Compose();
  EXPECT_EQ(CellForeground(pixels, 0, 0), Colour(14));
  EXPECT_EQ(CellBackground(pixels, 0, 0), Colour(1));
  EXPECT_EQ(CellForeground(pixels, 79, 24, 15), Colour(15));
  EXPECT_EQ(CellBackground(pixels, 79, 24, 15), Colour(4));
  EXPECT_EQ(CellForeground(pixels, 1, 0), Colour(7));
  // The bands above and below the 25 rows stay black.
  EXPECT_EQ(pixels[(kTextTop - 1) * kWidth], Colour(0));
  EXPECT_EQ(pixels[(kTextTop + 25 * kCellHeight) * kWidth], Colour(0));
}

TEST_F(WindowScreenTest, BlinkingCellsShowOnlyTheirBackgroundInTheOffPhase) {
  TextMode();
  // The value is 0xAC. Bit 7 means blink and is not part of the background, which is therefore 2
  // and not 10; the foreground is 12.
  machine->text[3][4] = {'A', 0x80 | 0x20 | 0x0C};  // blinking light red on green
  const std::vector<uint32_t> on = Compose({true, true});
  const std::vector<uint32_t> off = Compose({false, true});
  EXPECT_EQ(CellForeground(on, 4, 3), Colour(12));
  EXPECT_EQ(CellForeground(off, 4, 3), Colour(2));
  EXPECT_EQ(CellBackground(off, 4, 3), Colour(2));
  EXPECT_EQ(CellForeground(off, 5, 3), Colour(7));  // no blink bit, no change
}

TEST_F(WindowScreenTest, TextCursorHasItsShapeAndBlinks) {
  TextMode();
  machine->text[2][10] = {' ', 0x0E};  // blank cell, yellow foreground
  machine->cursorColumn = 10;
  machine->cursorRow = 2;
  struct Case {
    uint8_t shape;
    bool phaseOn;
    int line;
    bool lit;
  };
  for (const Case c :
       {Case{1, true, 13, true}, Case{1, true, 14, true}, Case{1, true, 12, false}, Case{1, true, 15, false},
        Case{2, true, 0, true}, Case{2, true, 15, true}, Case{1, false, 13, false}, Case{0, true, 13, false}}) {
    machine->cursorVisible = c.shape;
    // The text phase stays on, so only the cursor's own phase can change the result.
    const std::vector<uint32_t> pixels = Compose({true, c.phaseOn});
    // Column 7 of the half-lit glyph is background unless the cursor covers it.
    EXPECT_EQ(CellBackground(pixels, 10, 2, c.line) == Colour(14), c.lit)
        << int(c.shape) << " line " << c.line << " phase " << c.phaseOn;
  }
}

TEST_F(WindowScreenTest, TextPointerSwapsTheColoursOfItsCell) {
  TextMode();
  machine->mouseShowCounter = 0;
  // In text mode the mouse position counts from the first text line, not from the top of the
  // picture. With cells of 8 by 16, x is 43 and y is 121, which divide down to column 5 and row 7.
  machine->mouseX = 5 * kCellWidth + 3;
  machine->mouseY = 7 * kCellHeight + 9;
  const std::vector<uint32_t> pixels = Compose();
  EXPECT_EQ(CellForeground(pixels, 5, 7), Colour(0));  // light grey on black, inverted
  EXPECT_EQ(CellBackground(pixels, 5, 7), Colour(7));
  EXPECT_EQ(CellForeground(pixels, 6, 7), Colour(7));
}

// A blink redraws only the cells CellsChangedByBlink names; drawn over the
// picture of the phase before, they give the whole picture of the new one.
TEST_F(WindowScreenTest, CellsRedrawnForABlinkGiveTheWholePictureOfTheNewPhase) {
  TextMode();
  // The three blinking cells lie far apart, but the changed cells come back as a single rectangle.
  // When the text phase flips, it has to span at least columns 4 to 70 and rows 3 to 20, plain
  // cells included.
  machine->text[3][4] = {'A', 0x80 | 0x20 | 0x0C};
  machine->text[20][70] = {'B', 0x80 | 0x07};
  machine->text[9][33] = {'C', 0x80 | 0x1E};  // under the pointer
  machine->mouseShowCounter = 0;
  machine->mouseX = 33 * kCellWidth;
  machine->mouseY = 9 * kCellHeight;
  const BlinkPhase phases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  struct Case {
    uint8_t shape;
    int column, row;
  };
  // The cursor on a plain cell, on a blinking one, hidden, and block-shaped
  // under the pointer.
  for (const Case c : {Case{1, 50, 12}, Case{1, 4, 3}, Case{0, 50, 12}, Case{2, 33, 9}}) {
    machine->cursorVisible = c.shape;
    machine->cursorColumn = c.column;
    machine->cursorRow = c.row;
    // All 16 ordered pairs are tried, including a phase to itself, where leaving the picture alone
    // must also be right.
    for (const BlinkPhase from : phases) {
      for (const BlinkPhase to : phases) {
        // Starting from the old phase is what gives the test its force: a changed cell missing
        // from the rectangle keeps its old pixels and the comparison fails.
        std::vector<uint32_t> pixels = Compose(from);
        const sdlfe::CellRect cells = sdlfe::CellsChangedByBlink(*machine, from, to);
        if (!cells.Empty()) sdlfe::ComposeTextCells(*machine, HalfGlyph, to, cells, pixels.data());
        EXPECT_TRUE(pixels == Compose(to))
            << "cursor " << int(c.shape) << " at " << c.column << "," << c.row << ", text " << from.textOn << " to "
            << to.textOn << ", cursor " << from.cursorOn << " to " << to.cursorOn;
        // The cursor's blink alone redraws its one cell.
        if (from.textOn == to.textOn && from.cursorOn != to.cursorOn) {
          // Right and bottom are exclusive, so a single cell ends one past its own column and row.
          const sdlfe::CellRect cursorCell{c.column, c.row, c.column + 1, c.row + 1};
          EXPECT_TRUE(c.shape == 0 ? cells.Empty()
                                   : cells.left == cursorCell.left && cells.top == cursorCell.top &&
                                         cells.right == cursorCell.right && cells.bottom == cursorCell.bottom)
              << "cursor " << int(c.shape) << ": cells " << cells.left << "," << cells.top << " to " << cells.right
              << "," << cells.bottom;
        }
      }
    }
  }
}

TEST(WindowBlinkTest, PhasesChangeAtTheAdaptersRates) {
  // The cursor is off by 267 and on again by 534. The text holds its first phase through 532 and
  // changes at 533, so it blinks at about half the cursor's rate.
  EXPECT_TRUE(sdlfe::BlinkPhaseAt(0).cursorOn);
  EXPECT_FALSE(sdlfe::BlinkPhaseAt(267).cursorOn);
  EXPECT_TRUE(sdlfe::BlinkPhaseAt(534).cursorOn);
  EXPECT_TRUE(sdlfe::BlinkPhaseAt(532).textOn);
  EXPECT_FALSE(sdlfe::BlinkPhaseAt(533).textOn);
}

TEST(WindowLayoutTest, WindowPositionsMapBackToThePointersPosition) {
  struct Case {
    int x, y, width, height;
    pc::VideoMode mode;
    int wantX, wantY;
  };
  const pc::VideoMode g = pc::VideoMode::Graphics, t = pc::VideoMode::Text;
  // The position is taken relative to the centred picture, scaled back to 640 x 480, then clamped.
  // At 1000 x 600, x 500 gives (500 - 100) * 640 / 800 = 320, and x 50 falls left of the picture
  // and gives 0. Text mode also subtracts kTextTop and clamps y to 0 to 399 instead of 0 to 479.
  for (const Case c : {
           Case{0, 0, 640, 480, g, 0, 0}, Case{639, 479, 640, 480, g, 639, 479},
           Case{200, 100, 1280, 960, g, 100, 50},                                                // scale 2
           Case{1919, 1439, 1920, 1440, g, 639, 479},                                            // scale 3, last pixel
           Case{-5, 900, 640, 480, g, 0, 479},                                                   // outside: clamped
           Case{100, kTextTop, 640, 480, t, 100, 0},                                             // first text line
           Case{100, kTextTop + 399, 640, 480, t, 100, 399}, Case{100, 5, 640, 480, t, 100, 0},  // band above the text
           Case{100, 470, 640, 480, t, 100, 399},                                                // band below
           Case{20, 2 * (kTextTop + 32), 1280, 960, t, 10, 32},
           // Resized: 1000 x 600 centres an 800 x 600 picture from x 100;
           // 800 x 900 a 800 x 600 one from y 150. The bands clamp.
           Case{500, 300, 1000, 600, g, 320, 240}, Case{50, 300, 1000, 600, g, 0, 240},
           Case{950, 599, 1000, 600, g, 639, 479}, Case{400, 150, 800, 900, g, 320, 0},
           Case{400, 100, 800, 900, g, 320, 0}, Case{400, 749, 800, 900, g, 320, 479},
           Case{400, 150 + kTextTop * 5 / 4, 800, 900, t, 320, 0},  // the first text line
       }) {
    const sdlfe::MousePoint p = sdlfe::WindowToMouse(c.x, c.y, c.width, c.height, c.mode);
    EXPECT_EQ(p.x, c.wantX) << c.x << "," << c.y << " in " << c.width;
    EXPECT_EQ(p.y, c.wantY) << c.x << "," << c.y << " in " << c.width;
  }
}

TEST(WindowLayoutTest, ThePictureKeepsItsProportionCentredInAnyWindow) {
  struct Case {
    int width, height;
    sdlfe::PictureRect want;
  };
  // The tighter side sets the size and the other is centred: at 1920 x 1080 the height allows a
  // width of 1440, leaving (1920 - 1440) / 2 = 240 on the left. A window with no width gives an
  // empty rectangle.
  for (const Case c :
       {Case{640, 480, {0, 0, 640, 480}}, Case{1280, 960, {0, 0, 1280, 960}}, Case{1000, 600, {100, 0, 800, 600}},
        Case{800, 900, {0, 150, 800, 600}}, Case{1920, 1080, {240, 0, 1440, 1080}}, Case{0, 480, {0, 0, 0, 0}}}) {
    const sdlfe::PictureRect got = sdlfe::PictureIn(c.width, c.height);
    EXPECT_EQ(got.x, c.want.x) << c.width << " x " << c.height;
    EXPECT_EQ(got.y, c.want.y) << c.width << " x " << c.height;
    EXPECT_EQ(got.width, c.want.width) << c.width << " x " << c.height;
    EXPECT_EQ(got.height, c.want.height) << c.width << " x " << c.height;
  }
}

// Any part of the picture scaled alone into the window gives exactly the
// pixels scaling the whole picture gives there, and writes no others; at
// any size from 640 x 480 up the centre of each block is its own pixel.
TEST(WindowLayoutTest, PartsScaledAloneAreThePictureScaledWhole) {
  std::vector<uint32_t> picture(kWidth * pc::kScreenHeight);
  // The multiplication scatters the values so that neighbouring pixels differ, and a block taken
  // from the wrong column shows up. The top byte is 0xFF throughout.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8);
  // Its top byte is 0x12, so no picture pixel can equal it, and a window pixel holding it was not
  // written.
  constexpr uint32_t kUntouched = 0x12345678;
  // The sizes cover whole and fractional scales, bands at the sides and at top and bottom, and one
  // window smaller than the picture.
  const struct {
    int width, height;  // of the window
  } windows[] = {{640, 480}, {1280, 960}, {1000, 600}, {800, 900}, {1920, 1080}, {1600, 1200}, {500, 375}};
  const sdlfe::PictureRect parts[] = {
      {0, kTextTop, kCellWidth, kCellHeight},                         // the first cell
      {79 * kCellWidth, kTextTop + 24 * kCellHeight, 8, 16},          // the last
      {33 * kCellWidth, kTextTop + 9 * kCellHeight, 8, 16},           // one inside
      {4 * kCellWidth, kTextTop + 3 * kCellHeight, 67 * 8, 18 * 16},  // several
      {3, 5, 17, 29},                                                 // no cell's
  };
  for (const auto& w : windows) {
    sdlfe::PictureScaler scaler;
    // Place fixes where the picture lies in the window; Placed and each later Scale depend on it,
    // so it comes first.
    scaler.Place(sdlfe::PictureIn(w.width, w.height));
    const sdlfe::PictureRect place = scaler.Placed();
    // The pitch is in bytes, four to a pixel, while the indices below count pixels.
    const int pitch = w.width * 4;
    std::vector<uint32_t> whole(size_t(w.width) * w.height, kUntouched);
    scaler.Scale(picture.data(), {0, 0, kWidth, pc::kScreenHeight}, whole.data(), pitch);
    int wrongCentres = 0;
    // The centre of picture column x falls at place.x + (2x + 1) * width / 1280. For a width of
    // 800, columns 1 and 2 land 1 and 3 pixels in; the pixel between them is the centre of neither
    // and is not checked.
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        wrongCentres += whole[size_t(place.y + (2 * y + 1) * place.height / (2 * pc::kScreenHeight)) * w.width +
                              place.x + (2 * x + 1) * place.width / (2 * kWidth)] != picture[y * kWidth + x];
    // A narrower picture has fewer window columns than picture columns, so some must be lost and
    // the centres cannot all match.
    if (place.width >= kWidth) {
      EXPECT_EQ(wrongCentres, 0) << w.width << " x " << w.height;
    }
    for (const sdlfe::PictureRect& part : parts) {
      // A new buffer for each part, so that anything written outside the returned rectangle stands
      // out.
      std::vector<uint32_t> window(whole.size(), kUntouched);
      const sdlfe::PictureRect written = scaler.Scale(picture.data(), part, window.data(), pitch);
      // An empty rectangle with nothing drawn would pass the pixel comparison below, so the area
      // is checked separately.
      EXPECT_GT(written.width * written.height, 0) << w.width << " x " << w.height << ", part " << part.x;
      int wrong = 0;
      for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
          const bool inside =
              x >= written.x && x < written.x + written.width && y >= written.y && y < written.y + written.height;
          const size_t i = size_t(y) * w.width + x;
          // Inside the returned rectangle the pixel must equal the whole scaling, outside it must
          // be untouched. Counting gives one failure for each part, not one for each pixel.
          wrong += window[i] != (inside ? whole[i] : kUntouched);
        }
      EXPECT_EQ(wrong, 0) << w.width << " x " << w.height << ", part at " << part.x << "," << part.y;
      // The part's every picture pixel shows in what was written.
      const int scaledLeft = place.x + (2 * part.x + 1) * place.width / (2 * kWidth);
      // The last column of the part is x + width - 1. For the part at x 3, 17 wide, in a 1000 x
      // 600 window, the centres run from 100 + 4 = 104 to 100 + 24 = 124, and both must lie within
      // the written columns.
      const int scaledRight = place.x + (2 * (part.x + part.width - 1) + 1) * place.width / (2 * kWidth);
      if (place.width >= kWidth) {
        EXPECT_TRUE(scaledLeft >= written.x && scaledRight < written.x + written.width)
            << w.width << " x " << w.height << ", part at " << part.x;
      }
    }
  }
}

}  // namespace
