#pragma once
// Painting and searching the rows of a list. Marks in item texts: '%'
// before a letter makes it the item's hotkey (drawn upper-case in yellow,
// the '%' hidden); a text beginning "~~" is the rule lines under a total.
#include <cstdint>

namespace widgets {

// The text top of view row `row`: the rows are 8 pixels high, rowGap apart.
constexpr int ListRowTop(int listTop, int topGap, int rowGap, int row) { return listTop + topGap + row * (8 + rowGap); }

// Clears the list area and paints rows 0 to lastRow from `items` (the first
// visible item's entry on); a row too long for the window is cut and shown
// whole on the status line.
void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour);
// The same with the cut of a long row where x + (shown characters) x 8 +
// cutReach passes x2.
constexpr int kToolkitCutReach = 36;  // DrawListItems: the next cell past x2 - 16
void DrawListItemsCutAt(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items,
                        int16_t lastRow, int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour,
                        int cutReach);
// The count as "%3.3d..." at (x, y) over a bar in the fill colour.
void DrawHiddenRowCount(int16_t x, int16_t y, int16_t count, int16_t fillColour);
// 1 + the greatest text length among items 0 to lastItem.
int16_t GetLongestItemLength(const char* const* items, int16_t lastItem);
// The item on the status line when it is longer than visibleChars, else a
// blank status line; the drawing colour is 1 afterwards.
void ShowLongItemOnStatusLine(int16_t index, int16_t visibleChars, const char* const* items);
// The 1-based number of the first item with '%' before the key (any case);
// -1 when none.
int16_t FindHotkeyItem(int16_t key, int16_t lastItem, const char* const* items);
// The first item from start to lastItem beginning with the key (any case),
// else from the top when start > 0; -1 when none.
int16_t FindItemByInitial(int16_t key, int16_t lastItem, const char* const* items, int16_t start);

}  // namespace widgets
