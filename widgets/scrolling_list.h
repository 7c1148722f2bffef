#pragma once
// The interactive list inside an open list window: one row per item, a bar
// moved by the cursor keys, hotkeys and first letters, clicks on rows, one
// or two columns, and the idle work (clock, key panel, idle log-out) while
// it waits; and the painting and searching of its rows.
#include <cstdint>

#include "common/screen_rects.h"
#include "widgets/framed_window.h"

namespace widgets {

// Row kinds of report lists: the cursor keys pass over 0 and 3; 1 can be
// picked; 2 can be reached but not picked.
enum ListRowType : uint8_t { kRowSkipped = 0, kRowChoosable = 1, kRowReachable = 2, kRowRule = 3 };

// Answers besides the picked item's number.
constexpr int16_t kListLoggedOut = -1;  // idle log-out, or the company was closed
constexpr int16_t kListEscaped = -3;
constexpr int16_t kListCompanyChanged = -4;

// What RunScrollingList shows and how; a call names only what differs
// from these defaults.
struct ScrollingListOptions {
  // x1, y1: the text origin (the window's requested x1 + the text offset,
  // its requested y1 + 8); x2, y2: the window's requested right and bottom.
  common::ScreenRect area;
  int16_t fillColour = 7;   // the window's inside
  int16_t preselected = 0;  // the item the bar starts on
  int16_t lastRow = 0;      // the last visible row (rows that fit - 1)
  int16_t lastItem = 0;     // number of items - 1
  int16_t cellSize = 8;     // the text cell; every list has 8 x 8
  const char* const* items = nullptr;
  int16_t topGap = 10;  // pixels above the first row
  int16_t rowGap = 10;  // rows are 8 pixels plus this apart
  uint8_t twoColumns = 0;
  int16_t columnWidth = 0;  // a column's bar, two-column mode
  int16_t columnGap = 0;
  uint8_t useRowTypes = 0;             // the cursor keys (and Enter in one column) consult the row types
  const uint8_t* rowTypes1 = nullptr;  // ListRowType per item, first column
  const uint8_t* rowTypes2 = nullptr;  // second column
};

// The 1-based number of the picked item (two columns: column x count +
// number), or one of the answers above.
int16_t RunScrollingList(const ListWindow& window, const ScrollingListOptions& list);

// The same list for a program without the company's services: no clock,
// idle time or log-out, no key panel, no calculator key, no Ctrl+A copy, no
// Home and End; a row is cut where x + (shown characters) x 8 + cutReach
// passes x2 (DrawListItemsCutAt).
int16_t RunPlainScrollingList(const ListWindow& window, const ScrollingListOptions& list, int cutReach);

// The view row under a press made since the last look, or -1; `column`
// receives the column it fell in.
int16_t GetListRowAtMousePress(const ListWindow& window, int16_t x, int16_t listTop, int16_t x2, int16_t lastRow,
                               int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t& column);

// Moves the view over the rows of kinds 0 and 3 below the current one: 1
// when a row that may be entered follows, else 0 after a Beep, nothing
// changed.
uint8_t StepToNextChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                               const uint8_t* rowTypes1, const uint8_t* rowTypes2, int16_t lastItem, int16_t lastRow);
// The same upwards.
uint8_t StepToPreviousChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                                   const uint8_t* rowTypes1, const uint8_t* rowTypes2);

// Painting and searching the rows of a list. Marks in item texts: '%'
// before a letter makes it the item's hotkey (drawn upper-case in yellow,
// the '%' hidden); a text beginning "~~" is the rule lines under a total.

// The text top of view row `row`: the rows are 8 pixels high, rowGap apart.
constexpr int ListRowTop(int listTop, int topGap, int rowGap, int row) { return listTop + topGap + row * (8 + rowGap); }

// Clears the list area and paints rows 0 to lastRow from `items` (the first
// visible item's entry on); a row too long for the window is cut and shown
// whole on the status line.
void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour);
// The same in the area (x, listTop)-(x2, y2), with the cut of a long row
// where x + (shown characters) x 8 + cutReach passes x2.
constexpr int kToolkitCutReach = 36;  // DrawListItems: the next cell past x2 - 16
void DrawListItemsCutAt(common::ScreenRect area, const char* const* items, int16_t lastRow, int16_t topGap,
                        int16_t rowGap, uint8_t twoColumns, int16_t fillColour, int cutReach);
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
