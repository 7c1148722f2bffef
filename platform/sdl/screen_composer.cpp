/*
 * Renders the shared machine state into a caller's 640 x 480 buffer, choosing the graphics or the
 * text path by the video mode. A full text redraw is the partial one run over the whole 80 x 25
 * grid, so both give the same pixels. For a blink, a caller can compare two phases, redraw the
 * rectangle of cells that differ and convert it to pixels. Single machine fields are read through
 * LoadShared and no machine lock is taken here.
 */
#include "platform/sdl/screen_composer.h"

#include <algorithm>
#include <iterator>

#include "platform/palette.h"
#include "platform/sdl/screen_layout.h"
#include "platform/sdl/shared_field.h"

namespace sdlfe {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// The graphics pointer: 'X' outline (black), '.' inside (white), blank clear.
// The hot spot is the top-left corner.
constexpr const char* kArrow[] = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",     "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X", "XX  X..X",
    "X    X..X", "     X..X", "      X..X", "      X..X",  "       XX",
};

// Rows of the normal (underline) cursor in a 16-row cell.
constexpr int kCursorFirstRow = 13;
constexpr int kCursorLastRow = 14;

// The table has 256 entries so that any framebuffer byte is a valid index. Colours repeat every
// 16, except that index 0 alone takes the background colour: with background 1, index 0 shows blue
// but index 16 shows black.
void ComposeGraphics(const pc::Machine& machine, uint32_t* pixels) {
  const uint8_t backgroundColour = LoadShared(machine.backgroundColour);
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = kOpaque | pc::ShownColour(static_cast<uint8_t>(i), backgroundColour);
  const uint8_t* source = &machine.framebuffer[0][0];
  for (int i = 0; i < pc::kScreenWidth * pc::kScreenHeight; ++i) pixels[i] = palette[source[i]];
}

// The first pixel of pixel line `line` of a text cell.
uint32_t* CellLine(uint32_t* pixels, int column, int row, int line) {
  return pixels + (kTextTop + row * kCellHeight + line) * pc::kScreenWidth + column * kCellWidth;
}

// Writes every pixel of the cell, so nothing drawn there earlier survives. A glyph row of 0xC0
// gives two foreground pixels at the left, then six of background.
void DrawCell(uint32_t* pixels, int column, int row, const uint8_t* glyph, uint32_t foreground, uint32_t background) {
  for (int line = 0; line < kCellHeight; ++line) {
    uint32_t* out = CellLine(pixels, column, row, line);
    const uint8_t bits = glyph[line];
    for (int bit = 0; bit < kCellWidth; ++bit) out[bit] = (bits & (0x80 >> bit)) ? foreground : background;
  }
}

// The cell the text cursor is drawn on, when it shows at all.
bool CursorCell(const pc::Machine& machine, int& column, int& row) {
  column = LoadShared(machine.cursorColumn);
  row = LoadShared(machine.cursorRow);
  return LoadShared(machine.cursorVisible) != 0 && column >= 0 && column < pc::kTextColumns && row >= 0 &&
         row < pc::kTextRows;
}

// Clips pixel by pixel, since an arrow near the right or bottom edge reaches past the buffer. Its
// black comes from PaletteColour, so a changed background colour does not tint the outline.
void DrawArrow(const pc::Machine& machine, uint32_t* pixels) {
  const int x0 = LoadShared(machine.mouseX);
  const int y0 = LoadShared(machine.mouseY);
  for (int dy = 0; dy < static_cast<int>(std::size(kArrow)); ++dy) {
    const int y = y0 + dy;
    if (y < 0 || y >= pc::kScreenHeight) continue;
    const char* line = kArrow[dy];
    for (int dx = 0; line[dx] != '\0'; ++dx) {
      const int x = x0 + dx;
      if (x < 0 || x >= pc::kScreenWidth || line[dx] == ' ') continue;
      pixels[y * pc::kScreenWidth + x] = line[dx] == 'X' ? PaletteColour(0) : PaletteColour(15);
    }
  }
}

}  // namespace

uint32_t PaletteColour(int index) { return kOpaque | pc::kEgaPalette[index & 15]; }

// At 600 ms, 600 / 533 is 1 (odd), so blinking text is hidden, while 600 / 267 is 2 (even), so the
// cursor shows.
BlinkPhase BlinkPhaseAt(int64_t time_ms) { return {(time_ms / 533) % 2 == 0, (time_ms / 267) % 2 == 0}; }

bool PointerVisible(const pc::Machine& machine) {
  return LoadShared(machine.mouseInstalled) != 0 && LoadShared(machine.mouseShowCounter) == 0;
}

void ComposeScreen(const pc::Machine& machine, GlyphLookup glyphs, BlinkPhase phase, uint32_t* pixels) {
  if (LoadShared(machine.mode) == pc::VideoMode::Graphics) {
    ComposeGraphics(machine, pixels);
    if (PointerVisible(machine)) DrawArrow(machine, pixels);
  } else {
    // The 25 rows of 16 lines fill 400 of the 480 lines; the rest must be blacked here because no
    // cell covers it.
    std::fill(pixels, pixels + pc::kScreenWidth * pc::kScreenHeight, PaletteColour(0));
    ComposeTextCells(machine, glyphs, phase, {0, 0, pc::kTextColumns, pc::kTextRows}, pixels);
  }
}

CellRect CellsChangedByBlink(const pc::Machine& machine, BlinkPhase from, BlinkPhase to) {
  // Starts inside out, so the first cell added sets all four edges: column 5, row 3 gives {5, 3,
  // 6, 4}. If none is added, left stays at 80 and right at 0, which the test at the end turns into
  // an empty rectangle.
  CellRect changed{pc::kTextColumns, pc::kTextRows, 0, 0};
  auto add = [&](int column, int row) {
    changed = {std::min(changed.left, column), std::min(changed.top, row), std::max(changed.right, column + 1),
               std::max(changed.bottom, row + 1)};
  };
  if (from.textOn != to.textOn)
    for (int row = 0; row < pc::kTextRows; ++row)
      for (int column = 0; column < pc::kTextColumns; ++column)
        if (machine.text[row][column].attribute & 0x80) add(column, row);
  int column = 0, row = 0;
  if (from.cursorOn != to.cursorOn && CursorCell(machine, column, row)) add(column, row);
  if (changed.left >= changed.right) return {0, 0, 0, 0};
  return changed;
}

void ComposeTextCells(const pc::Machine& machine, GlyphLookup glyphs, BlinkPhase phase, const CellRect& cells,
                      uint32_t* pixels) {
  static constexpr uint8_t kBlank[kCellHeight] = {};

  // The driver's text pointer swaps the colours of the cell it is on.
  int pointerColumn = -1, pointerRow = -1;
  if (PointerVisible(machine)) {
    // Graphics mode can leave the pointer below the text screen: y 479 / 16 is 29, clamped to row
    // 24.
    pointerColumn = std::clamp(LoadShared(machine.mouseX) / kCellWidth, 0, pc::kTextColumns - 1);
    pointerRow = std::clamp(LoadShared(machine.mouseY) / kCellHeight, 0, pc::kTextRows - 1);
  }

  for (int row = cells.top; row < cells.bottom; ++row) {
    for (int column = cells.left; column < cells.right; ++column) {
      const pc::TextCell cell = machine.text[row][column];
      int foreground = cell.attribute & 15;
      int background = (cell.attribute >> 4) & 7;
      const bool hidden = (cell.attribute & 0x80) && !phase.textOn;
      // Flips the three low colour bits and keeps the intensity bit: attribute 0x1E, yellow (14)
      // on blue (1), becomes 9 on 6.
      if (row == pointerRow && column == pointerColumn) {
        foreground ^= 7;
        background ^= 7;
      }
      const uint8_t* glyph = hidden ? kBlank : glyphs(cell.character);
      DrawCell(pixels, column, row, glyph, PaletteColour(foreground), PaletteColour(background));
    }
  }

  // The cursor comes after the cells, which would otherwise paint over it, and is skipped outside
  // the requested rectangle so that no other pixels change.
  int column = 0, row = 0;
  if (!phase.cursorOn || !CursorCell(machine, column, row) || column < cells.left || column >= cells.right ||
      row < cells.top || row >= cells.bottom)
    return;
  const int shape = LoadShared(machine.cursorVisible);
  // PaletteColour masks to the low four bits, so the whole attribute yields the cell's foreground,
  // without the pointer's flip.
  const uint32_t colour = PaletteColour(machine.text[row][column].attribute);
  const int first = shape == 2 ? 0 : kCursorFirstRow;
  const int last = shape == 2 ? kCellHeight - 1 : kCursorLastRow;
  for (int line = first; line <= last; ++line) {
    uint32_t* out = CellLine(pixels, column, row, line);
    std::fill(out, out + kCellWidth, colour);
  }
}

PictureRect PixelsOfCells(const CellRect& cells) {
  return {cells.left * kCellWidth, kTextTop + cells.top * kCellHeight, (cells.right - cells.left) * kCellWidth,
          (cells.bottom - cells.top) * kCellHeight};
}

}  // namespace sdlfe
