// What the programs write to their standard streams, shown on the machine's
// screen as DOS did: through the BIOS teletype at the text cursor, or in
// graphics mode in white with the 8 x 16 font at a cursor kept in pixels.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/fonts.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr int kEchoColour = 15;

// The teletype: the whole screen, the attribute of each cell kept, '\n' as
// the run time's line end (CR LF).
void EchoText(Machine& m, const char* text, std::size_t n) {
  int column = m.cursorColumn, row = m.cursorRow;
  if (column < 0 || column >= kTextColumns) column = 0;
  if (row < 0 || row >= kTextRows) row = 0;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = text[i];
    if (c == '\n') {
      column = 0;
      ++row;
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if (c == '\t') {
      column = (column / 8 + 1) * 8;
      if (column >= kTextColumns) column = 0, ++row;
    } else if (c == '\a') {
      continue;
    } else {
      m.text[row][column].character = c;
      if (++column >= kTextColumns) column = 0, ++row;
    }
    if (row >= kTextRows) {
      for (int r = 1; r < kTextRows; ++r)
        for (int col = 0; col < kTextColumns; ++col) m.text[r - 1][col] = m.text[r][col];
      for (int col = 0; col < kTextColumns; ++col) m.text[kTextRows - 1][col] = {' ', 0x07};
      row = kTextRows - 1;
    }
  }
  m.cursorColumn = int16_t(column);
  m.cursorRow = int16_t(row);
}

void DrawGlyph(Machine& m, int x, int y, unsigned char c) {
  const uint8_t* glyph = fonts::Glyph8x16(c);
  for (int row = 0; row < 16; ++row) {
    if (y + row < 0 || y + row >= kScreenHeight) continue;
    for (int column = 0; column < 8; ++column) {
      if (x + column < 0 || x + column >= kScreenWidth) continue;
      m.framebuffer[y + row][x + column] = (glyph[row] & (0x80 >> column)) ? kEchoColour : 0;
    }
  }
}

// Moves the whole picture up by `rows` pixel rows; the rows that come in at
// the bottom are blank.
void ScrollUp(Machine& m, int rows) {
  uint8_t* pixels = &m.framebuffer[0][0];
  const std::size_t moved = std::size_t(kScreenHeight - rows) * kScreenWidth;
  std::memmove(pixels, pixels + std::size_t(rows) * kScreenWidth, moved);
  std::memset(pixels + moved, 0, std::size_t(rows) * kScreenWidth);
}

// Graphics mode: one trace line for each run of characters on one line.
void EchoGraphics(Machine& m, const char* text, std::size_t n) {
  int x = m.echoX, y = m.echoY;
  std::string run;
  int runX = x, runY = y;
  auto flush = [&]() {
    if (!run.empty()) TraceText(runX, runY, kEchoColour, run.data(), run.size());
    run.clear();
  };
  // Past the last line the screen scrolls up a line, as a terminal does.
  auto newLine = [&]() {
    flush();
    x = 0;
    y += 16;
    if (y + 16 > kScreenHeight) {
      ScrollUp(m, std::min(y + 16 - kScreenHeight, kScreenHeight));
      y = kScreenHeight - 16;
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = text[i];
    if (c == '\n') {
      newLine();
    } else if (c == '\r') {
      flush();
      x = 0;
    } else if (c == '\b') {
      flush();
      if (x >= 8) x -= 8;
    } else if (c == '\a') {
      continue;
    } else {
      if (x + 8 > kScreenWidth) newLine();
      if (run.empty()) runX = x, runY = y;
      DrawGlyph(m, x, y, c == '\t' ? ' ' : c);
      run += char(c);
      x += 8;
    }
  }
  flush();
  m.echoX = int16_t(x);
  m.echoY = int16_t(y);
}

}  // namespace

void EchoToScreen(const char* text, std::size_t n) {
  if (!text || n == 0) return;
  Machine& m = Get();
  if (m.mode == VideoMode::Graphics) EchoGraphics(m, text, n);
  else EchoText(m, text, n);
  Touch();
}

}  // namespace pc
