#pragma once
// The screen basics of acctmain's widgets: the beep, clearing the screen,
// the status line, one character, whether a rectangle is drawn on, and the
// number text helpers of the input screens.
#include <cstdint>

namespace widgets {

// The widgets' beep: 100 Hz for 30 ms, silence, then every key typed ahead
// is dropped.
void Beep();

// Clears the screen and marks the status panel dirty; with withTitleBar the
// title bar with its picture is drawn again.
void ClearScreen(uint8_t withTitleBar);

// The status line at the bottom of the screen: fills (0, 464)-(640, 480) in
// colour 3 and writes the text at (10, 469) in the current drawing colour.
void ShowStatusLine(const char* text);

// Draws the character at (x, y) in the current colour; -1 for x or y takes
// the current position's; the current position does not move. The mouse
// cursor is left to the caller.
void DrawCharAt(char character, int16_t x, int16_t y);

// 1 when a pixel with x1 <= x < x2 and y1 <= y < y2 has a colour other than
// 0, else 0. The mouse cursor is left to the caller.
uint8_t RectHasDrawing(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Keeps at most n characters after the first '.'; never rounds or lengthens.
void TrimDecimals(char* text, int16_t n);
// a when a < b, else b.
inline int16_t MinOf(int16_t a, int16_t b) { return a < b ? a : b; }

}  // namespace widgets
