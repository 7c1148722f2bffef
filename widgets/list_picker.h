#pragma once
// The two ways a list is put into a window: RunListWindow for the menus,
// PickFromList for every other choice and the report lists; the sort of a
// list's item table, and the trail of menu titles above a menu's window.
#include <cstdint>

#include "common/screen_rects.h"
#include "widgets/framed_window.h"
#include "widgets/report_heading.h"
#include "widgets/scrolling_list.h"

namespace widgets {

// How RunListWindow lays out and runs its list; a call names only what
// differs from these defaults.
struct ListWindowOptions {
  int16_t topGap = 10;      // pixels above the first row
  int16_t rowGap = 10;      // rows are 8 pixels plus this apart
  uint8_t spare = 0;        // kept in the window's spare flag
  int16_t textXOffset = 0;  // added to the window's x1 for the text
  uint8_t titled = 0;
  const char* title = "";
  uint8_t saveBackground = 0;
  int16_t preselected = 0;  // the item the bar starts on
  uint8_t drawTrail = 0;    // draw a pending title trail
  uint8_t twoColumns = 0;
  int16_t columnWidth = 0;
  int16_t columnGap = 0;
  uint8_t useRowTypes = 0;
  const uint8_t* rowTypes1 = nullptr;  // ListRowType per item, first column
  const uint8_t* rowTypes2 = nullptr;  // second column
  uint8_t sorted = 0;                  // alphabetical presentation
};

// Opens the (created, not yet opened) window, runs the list in it and
// answers the 1-based number of the picked item in the caller's order (two
// columns: column x count + number), or the list's negative answer. With
// `sorted` the items are shown in alphabetical order; the table is in the
// caller's order again on return. The caller closes and destroys the window.
int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, ListWindowOptions options);

// The rows that fit in the window's requested rectangle with the options'
// gaps, less the two the layout keeps free; below 1 the window is too low.
int RowsThatFit(const ListWindow& window, const ListWindowOptions& options);
// The scrolling list RunListWindow runs in the (open) window: the text
// origin at the requested corner moved by the text offset, 8 pixels down.
ScrollingListOptions ListInWindow(const ListWindow& window, const char* const* items, int16_t count, int16_t lastRow,
                                  const ListWindowOptions& options);

// PickFromList's list: RunListWindow's layout, and what the picker adds
// (printing, the report heading and its total line).
struct PickListOptions {
  int16_t topGap = 10;
  int16_t rowGap = 10;
  uint8_t spare = 0;
  int16_t textXOffset = 0;
  uint8_t titled = 0;
  const char* title = "";
  uint8_t saveBackground = 0;
  int16_t preselected = 0;
  uint8_t sorted = 0;
  uint8_t drawTrail = 0;
  uint8_t print = 0;            // hand the list to printing instead of showing it
  const char* printTextA = "";  // the print request's two 40-byte texts
  const char* printTextB = "";
  int16_t reportType = kPlainList;  // a PickerReportType: which heading and total line
  uint8_t useRowTypes = 0;
  const uint8_t* rowTypes1 = nullptr;
  const uint8_t* rowTypes2 = nullptr;
  uint8_t twoColumns = 0;
  int16_t columnWidth = 0;
  int16_t columnGap = 0;
  const char* totalLine = "";  // under the list, between rules
};

// The 0-based index of the picked item (two columns: column x count +
// index); -1 for an empty list or an idle log-out, -3 for Esc or after
// printing. Reads the report's two heading lines from the exchange file;
// the key panel is off meanwhile.
int16_t PickFromList(common::ScreenRect rect, const char** items, int16_t count, const PickListOptions& options);

// Putting a list's item table in alphabetical order and finding items in it.

// Exchange sort of the pointers, ascending, case ignored; `preselected`
// follows its item.
void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected);
// The index of the first item whose text is `text`, else -1.
int16_t FindItemText(const char* const* items, const char* text, int16_t count);
void SwapItems(const char** items, int16_t a, int16_t b);

// The titles of the menus above the current one, drawn above its window:
// clears the band above the window, stores the title as the trail's entry
// at titleTrailDepth and draws the entries before it, the oldest on top.
void DrawTitleTrail(int16_t x1, int16_t y1, int16_t x2, const char* title);

}  // namespace widgets
