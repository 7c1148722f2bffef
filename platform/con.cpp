/*
 * Keeps a windowed text console on the machine's array of cells. Cursor calls take positions
 * counted from 1 inside the window, Window and the rectangle calls count from 1 on the whole
 * screen, and the machine counts from 0. Output fetches the position with Cursor, lets Write
 * advance local copies, and stores them with SetCursor. Calls that change the screen end with
 * pc::Touch.
 */
#include "platform/con.h"

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/format_text.h"
#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace con {
namespace {

using pc::kTextColumns;
using pc::kTextRows;

// The console's window and attribute belong to the program, as in the
// run-time library; the cursor belongs to the machine.
struct ConsoleState {
  int left = 1, top = 1, right = kTextColumns, bottom = kTextRows;  // absolute, 1-based
  int attribute = 0x07;
} console;

void Blank(pc::TextCell* cells, int n, int attribute) {
  for (int i = 0; i < n; ++i) cells[i] = {' ', uint8_t(attribute)};
}

// Scrolls the window up one line, the bottom line blank in the attribute.
void ScrollUp() {
  pc::Machine& m = pc::Get();
  int width = console.right - console.left + 1;
  // Since rows count from 1, text[row] is the line below text[row - 1]. Going downwards copies
  // each line before it is overwritten; a window of one line is only blanked.
  for (int row = console.top; row < console.bottom; ++row)
    std::memmove(&m.text[row - 1][console.left - 1], &m.text[row][console.left - 1], sizeof(pc::TextCell) * width);
  Blank(&m.text[console.bottom - 1][console.left - 1], width, console.attribute);
}

// The cursor inside the window (a cursor left outside it by others is
// brought back), 1-based absolute.
void Cursor(int& column, int& row) {
  const pc::Machine& m = pc::Get();
  column = m.cursorColumn + 1;
  row = m.cursorRow + 1;
  // Each coordinate is corrected by itself: in a window of columns 10 to 40, column 60 becomes 10
  // while a valid row is kept.
  if (column < console.left || column > console.right) column = console.left;
  if (row < console.top || row > console.bottom) row = console.top;
}

void SetCursor(int column, int row) {
  pc::Machine& m = pc::Get();
  m.cursorColumn = int16_t(column - 1);
  m.cursorRow = int16_t(row - 1);
}

// Column and row must be inside the window on entry, because the cell is stored before any wrap is
// tested. They are inside it again on return.
void Write(int c, int& column, int& row) {
  pc::Machine& m = pc::Get();
  switch (c) {
    case '\a':
      snd::Sound(750);
      clk::Delay(100);
      snd::NoSound();
      return;
    case '\b':
      if (column > console.left) --column;
      return;
    case '\r': column = console.left; return;
    // Moves down but keeps the column; reaching the left edge takes a carriage return too.
    case '\n': ++row; break;
    default:
      m.text[row - 1][column - 1] = {uint8_t(c), uint8_t(console.attribute)};
      // The wrap happens at once, so a character put in the bottom right corner scrolls the
      // window.
      if (++column > console.right) {
        column = console.left;
        ++row;
      }
      break;
  }
  if (row > console.bottom) {
    ScrollUp();
    row = console.bottom;
  }
}

bool ValidRectangle(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= kTextColumns && bottom <= kTextRows && left <= right && top <= bottom;
}

}  // namespace

void ResetTextScreen() {
  pc::Machine& m = pc::Get();
  // Covers the whole screen whatever the window, and leaves the window and attribute as they were
  // set.
  for (auto& row : m.text) Blank(row, kTextColumns, 0x07);
  m.cursorColumn = m.cursorRow = 0;
  pc::Touch();
}

void Window(int left, int top, int right, int bottom) {
  if (!ValidRectangle(left, top, right, bottom)) return;
  console.left = left, console.top = top, console.right = right, console.bottom = bottom;
  SetCursor(left, top);
  pc::Touch();
}

void GotoXY(int x, int y) {
  int column = console.left + x - 1, row = console.top + y - 1;
  // A target outside the window is ignored, not clamped. With the window's left at 10, x = 5 means
  // column 14.
  if (x < 1 || y < 1 || column > console.right || row > console.bottom) return;
  SetCursor(column, row);
  pc::Touch();
}

// Reads the cursor uncorrected, so one left of the window gives zero or less: column 5 with left
// 10 gives -4.
int WhereX() { return pc::Get().cursorColumn + 1 - console.left + 1; }
int WhereY() { return pc::Get().cursorRow + 1 - console.top + 1; }

// Keeps the background bits and replaces the rest: colour 4 on attribute 0x17 gives 0x14.
void TextColour(int colour) { console.attribute = (console.attribute & 0x70) | (colour & 0x8F); }

// Three bits of the colour count, so 9 acts as 1.
void TextBackground(int colour) { console.attribute = (console.attribute & 0x8F) | ((colour & 0x07) << 4); }

void TextAttr(int attribute) { console.attribute = attribute & 0xFF; }
int Attribute() { return console.attribute; }

void PutCh(int c) {
  int column, row;
  Cursor(column, row);
  Write(c & 0xFF, column, row);
  SetCursor(column, row);
  pc::Touch();
}

void PutS(const char* text) {
  if (!text) return;
  int column, row;
  Cursor(column, row);
  for (const char* p = text; *p; ++p) Write(static_cast<unsigned char>(*p), column, row);
  SetCursor(column, row);
  pc::Touch();
}

int Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  int length = pc::FormatText(text, format, args);
  va_end(args);
  if (length >= 0) PutS(text.c_str());
  return length;
}

void ClrScr() {
  pc::Machine& m = pc::Get();
  int width = console.right - console.left + 1;
  for (int row = console.top; row <= console.bottom; ++row)
    Blank(&m.text[row - 1][console.left - 1], width, console.attribute);
  SetCursor(console.left, console.top);
  pc::Touch();
}

void ClrEol() {
  int column, row;
  Cursor(column, row);
  Blank(&pc::Get().text[row - 1][column - 1], console.right - column + 1, console.attribute);
  pc::Touch();
}

// The buffer must hold two bytes per cell, character first: 10, 10 to 40, 13 takes 31 * 4 * 2 =
// 248 bytes.
bool GetText(int left, int top, int right, int bottom, void* cells) {
  if (!cells || !ValidRectangle(left, top, right, bottom)) return false;
  const pc::Machine& m = pc::Get();
  auto* out = static_cast<uint8_t*>(cells);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const pc::TextCell& cell = m.text[row - 1][column - 1];
      *out++ = cell.character;
      *out++ = cell.attribute;
    }
  }
  return true;
}

bool PutText(int left, int top, int right, int bottom, const void* cells) {
  if (!cells || !ValidRectangle(left, top, right, bottom)) return false;
  pc::Machine& m = pc::Get();
  const auto* in = static_cast<const uint8_t*>(cells);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      m.text[row - 1][column - 1] = {in[0], in[1]};
      in += 2;
    }
  }
  pc::Touch();
  return true;
}

void SetCursorShape(CursorShape shape) {
  pc::Get().cursorVisible = uint8_t(shape);
  pc::Touch();
}

void TextModeOn() { gfx::CloseGraphics(); }

}  // namespace con
