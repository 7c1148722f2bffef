#pragma once
// The 80 x 25 colour text console. Coordinates are 1-based and relative to the
// current window, as the run-time library's console had them. Text written
// wraps at the window's right edge and scrolls the window at its bottom;
// '\n' moves down one line (column kept), '\r' back to column 1, '\a' beeps,
// '\b' moves left.
#include <cstdarg>

namespace con {

enum class CursorShape : int { Hidden = 0, Normal = 1, Solid = 2 };

void Window(int left, int top, int right, int bottom);
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void TextColour(int colour);      // foreground 0-15, + 128 for blink
void TextBackground(int colour);  // 0-7
void TextAttr(int attribute);
int Attribute();
void PutCh(int c);
void PutS(const char* text);  // no line end added
int Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClrScr();  // the window, in the current attribute; cursor to (1,1)
void ClrEol();
// Cell rectangles in absolute 1-based screen coordinates, 2 bytes a cell
// (character, attribute), row by row. Return false when out of the screen.
bool GetText(int left, int top, int right, int bottom, void* cells);
bool PutText(int left, int top, int right, int bottom, const void* cells);
void SetCursorShape(CursorShape shape);
// Switches the machine to text mode (a no-op when it is already).
void TextModeOn();
// What a mode set does to the text screen: every cell a blank in light grey
// on black, the cursor home. Does not switch modes.
void ResetTextScreen();

}  // namespace con
