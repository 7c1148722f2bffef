#pragma once
// The two ways a list is put into a window: RunListWindow for the menus,
// PickFromList for every other choice and the report lists; the sort of a
// list's item table, and the trail of menu titles above a menu's window.
#include <cstdint>

#include "widgets/framed_window.h"

namespace widgets {

// Opens the (created, not yet opened) window, runs the list in it and
// answers the 1-based number of the picked item in the caller's order (two
// columns: column x count + number), or the list's negative answer. With
// `sorted` the items are shown in alphabetical order; the table is in the
// caller's order again on return. The caller closes and destroys the window.
int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, int16_t topGap, int16_t rowGap,
                      uint8_t spare, int16_t textXOffset, uint8_t titled, const char* title, uint8_t saveBackground,
                      int16_t preselected, uint8_t drawTrail, uint8_t twoColumns, int16_t columnWidth,
                      int16_t columnGap, uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2,
                      uint8_t sorted);

// The 0-based index of the picked item (two columns: column x count +
// index); -1 for an empty list or an idle log-out, -3 for Esc or after
// printing. Reads the report's two heading lines from the exchange file;
// the key panel is off meanwhile.
int16_t PickFromList(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char** items, int16_t count,
                     int16_t topGap, int16_t rowGap, uint8_t spare, int16_t textXOffset, uint8_t titled,
                     const char* title, uint8_t saveBackground, int16_t preselected, uint8_t sorted,
                     uint8_t drawTrail, uint8_t print, const char* printTextA, const char* printTextB,
                     int16_t reportType, uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2,
                     uint8_t twoColumns, int16_t columnWidth, int16_t columnGap, const char* totalLine);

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
