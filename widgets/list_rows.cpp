/*
 * Draws the rows of a list and finds the item a key stands for. DrawListItems passes its work to
 * DrawListItemsCutAt with a standard cut limit; that clears the area and hands each row to
 * DrawRow, which places text in 8-pixel cells. A `%` in an item marks the following character as a
 * hot key, which drawing highlights and FindHotkeyItem looks up.
 */
#include "widgets/list_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/fill_bar.h"
#include "common/mouse_calls.h"
#include "platform/gfx.h"
#include "widgets/draw_char_at.h"
#include "widgets/status_line.h"

using namespace common;

namespace widgets {

namespace {

// The amount columns of the report rows, from the list's text origin.
constexpr int kFirstColumnLeft = 253, kFirstColumnRight = 308;
constexpr int kSecondColumnLeft = 555, kSecondColumnRight = 610;
constexpr int kColumnSeparator = 308;

// std::tolower is defined for unsigned char values and EOF, so key codes outside 0 to 255 pass
// through unchanged.
int Folded(int c) { return c >= 0 && c < 256 ? std::tolower(c) : c; }

void DrawRuleRow(int x, int rowTop, int rowGap) {
  for (const int y : {rowTop - 10, rowTop - rowGap, rowTop - rowGap - 16}) {
    gfx::Line(x + kFirstColumnLeft, y, x + kFirstColumnRight, y);
    gfx::Line(x + kSecondColumnLeft, y, x + kSecondColumnRight, y);
  }
}

void DrawRow(int x, int x2, int rowTop, int rowGap, const char* text, int cutReach) {
  const int length = static_cast<int>(std::strlen(text));
  // Counts the `%` marks left out so far, so later characters close up: in `%Save`, S at j = 1 and
  // a at j = 2 take cells 0 and 1.
  int hidden = 0;
  for (int j = 0; j < length; ++j) {
    if (j == 0 && std::strncmp(text, "~~", 2) == 0) {
      DrawRuleRow(x, rowTop, rowGap);
      return;
    }
    // With x 100, x2 200 and cutReach 20, cell 10 gives 200 and is drawn, cell 11 gives 208 and
    // ends the row; the full text then goes to the status line.
    if (x + (j - hidden) * 8 + cutReach > x2) {
      ShowStatusLine(text);
      gfx::SetColour(gfx::kBlue);
      return;
    }
    if (text[j] == '%') {
      gfx::SetColour(gfx::kLightRed);
      // A `%` before a space or the end is drawn itself, in light red, and keeps its cell.
      if (text[j + 1] != ' ' && text[j + 1] != '\0') {
        gfx::SetColour(gfx::kYellow);
        ++j;
        ++hidden;
      }
      DrawCharAt(static_cast<char>(std::toupper(static_cast<unsigned char>(text[j]))),
                 static_cast<int16_t>(x + (j - hidden) * 8 + 20), static_cast<int16_t>(rowTop));
      gfx::SetColour(gfx::kBlue);
    } else {
      DrawCharAt(text[j], static_cast<int16_t>(x + (j - hidden) * 8 + 20), static_cast<int16_t>(rowTop));
    }
  }
}

}  // namespace

void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour) {
  DrawListItemsCutAt(x, listTop, x2, y2, items, lastRow, topGap, rowGap, twoColumns, fillColour, kToolkitCutReach);
}

void DrawListItemsCutAt(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items,
                        int16_t lastRow, int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour,
                        int cutReach) {
  HideMouseCursor();
  gfx::SetColour(gfx::kBlue);
  FillBar(x + 8, listTop + 8, x2 - 8, y2 - 8, fillColour);
  for (int i = 0; i <= lastRow; ++i) {
    DrawRow(x, x2, ListRowTop(listTop, topGap, rowGap, i), rowGap, items[i], cutReach);
  }
  if (twoColumns) {
    gfx::SetColour(gfx::kMagenta);
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kThickWidth);
    gfx::Line(x + kColumnSeparator, listTop - topGap - 8, x + kColumnSeparator, y2 + 1);
    gfx::SetLineStyle(gfx::LineStyle::Solid, gfx::kNormalWidth);
  }
  ShowMouseCursor();
}

void DrawHiddenRowCount(int16_t x, int16_t y, int16_t count, int16_t fillColour) {
  FillBar(x, y, x + 48, y + 8, fillColour);
  char text[16];
  // A count of 7 becomes `007...`, six characters that fill the 48 pixels cleared above at 8
  // pixels each.
  std::snprintf(text, sizeof text, "%3.3d...", count);
  HideMouseCursor();
  gfx::OutTextXY(x, y, text);
  ShowMouseCursor();
}

int16_t GetLongestItemLength(const char* const* items, int16_t lastItem) {
  std::size_t longest = 0;
  for (int i = 0; i <= lastItem; ++i) longest = std::max(longest, std::strlen(items[i]));
  // One more than the longest length, so an empty table gives 1.
  return static_cast<int16_t>(longest + 1);
}

void ShowLongItemOnStatusLine(int16_t index, int16_t visibleChars, const char* const* items) {
  const char* text = items[index];
  ShowStatusLine(std::strlen(text) > static_cast<std::size_t>(visibleChars < 0 ? 0 : visibleChars) ? text : " ");
  gfx::SetColour(gfx::kBlue);
}

int16_t FindHotkeyItem(int16_t key, int16_t lastItem, const char* const* items) {
  for (int i = 0; i <= lastItem; ++i) {
    for (const char* p = std::strchr(items[i], '%'); p; p = std::strchr(p + 1, '%')) {
      // The terminator test keeps a trailing `%` from matching key 0. The answer is 1-based,
      // unlike FindItemByInitial's.
      if (p[1] != '\0' && Folded(static_cast<unsigned char>(p[1])) == Folded(key)) return static_cast<int16_t>(i + 1);
    }
  }
  return -1;
}

int16_t FindItemByInitial(int16_t key, int16_t lastItem, const char* const* items, int16_t start) {
  auto matches = [&](int i) { return Folded(static_cast<unsigned char>(items[i][0])) == Folded(key); };
  for (int i = start < 0 ? 0 : start; i <= lastItem; ++i) {
    if (matches(i)) return static_cast<int16_t>(i);
  }
  // Nothing matched from `start` on, so the search wraps to the top; with `start` at 0 the whole
  // table has been seen already.
  if (start > 0) {
    for (int i = 0; i <= lastItem; ++i) {
      if (matches(i)) return static_cast<int16_t>(i);
    }
  }
  return -1;
}

}  // namespace widgets
