#pragma once
// The query program's lists: its own forms of the toolkit's list window,
// scrolling list, row painting and item sort. No clock, no idle log-out,
// no key panel, no clipboard.
#include <cstdint>

#include "query/query_state.h"
#include "widgets/framed_window.h"
#include "widgets/list_picker.h"
#include "widgets/scrolling_list.h"

namespace query {

// Opens the window (created, not opened), runs the list in it and answers
// the 1-based number of the picked item in the caller's order, or -3 for
// Esc. "SRTFILE" is made for every list and deleted after it. The query
// program has no menu title trail: drawTrail is not read.
int16_t RunListWindow(widgets::ListWindow& window, const char** items, int16_t count,
                      widgets::ListWindowOptions options);

// The toolkit's plain list, rows cut as DrawListItems cuts them.
int16_t RunScrollingList(const widgets::ListWindow& window, const widgets::ScrollingListOptions& list);

// A row is cut (and shown on the status line) where its next character
// would reach x2 - 16.
void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour);

// Exchange sort in the direction of sortAscending, case ignored; the
// preselected index follows its item, and `carried` (when given) is
// swapped along with the items.
void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected,
                               AccountPermutation* carried = nullptr);

}  // namespace query
