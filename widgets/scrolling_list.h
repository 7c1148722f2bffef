#pragma once
// The interactive list inside an open list window: one row per item, a bar
// moved by the cursor keys, hotkeys and first letters, clicks on rows, one
// or two columns, and the idle work (clock, key panel, idle log-out) while
// it waits.
#include <cstdint>

#include "widgets/list_window.h"

namespace widgets {

// Row kinds of report lists: the cursor keys pass over 0 and 3; 1 can be
// picked; 2 can be reached but not picked.
enum ListRowType : uint8_t { kRowSkipped = 0, kRowChoosable = 1, kRowReachable = 2, kRowRule = 3 };

// Answers besides the picked item's number.
constexpr int16_t kListLoggedOut = -1;   // idle log-out, or the company was closed
constexpr int16_t kListEscaped = -3;
constexpr int16_t kListCompanyChanged = -4;

// Where the last press taken as a pick was.
extern int16_t lastTakenPressX;
extern int16_t lastTakenPressY;

// The 1-based number of the picked item (two columns: column x count +
// number), or one of the answers above.
int16_t RunScrollingList(const ListWindow& window, int16_t x, int16_t y, int16_t x2, int16_t y2, int16_t fillColour,
                         int16_t preselected, int16_t lastRow, int16_t lastItem, int16_t cellSize,
                         const char* const* items, int16_t topGap, int16_t rowGap, uint8_t twoColumns,
                         int16_t columnWidth, int16_t columnGap, uint8_t useRowTypes, const uint8_t* rowTypes1,
                         const uint8_t* rowTypes2);

// The same list for a program without the company's services: no clock,
// idle time or log-out, no key panel, no calculator key, no Ctrl+A copy, no
// Home and End; a row is cut where x + (shown characters) x 8 + cutReach
// passes x2 (DrawListItemsCutAt).
int16_t RunPlainScrollingList(const ListWindow& window, int16_t x, int16_t y, int16_t x2, int16_t y2,
                              int16_t fillColour, int16_t preselected, int16_t lastRow, int16_t lastItem,
                              const char* const* items, int16_t topGap, int16_t rowGap, uint8_t twoColumns,
                              int16_t columnWidth, int16_t columnGap, uint8_t useRowTypes, const uint8_t* rowTypes1,
                              const uint8_t* rowTypes2, int cutReach);

// The view row under a press made since the last look, or -1; `column`
// receives the column it fell in.
int16_t GetListRowAtMousePress(const ListWindow& window, int16_t x, int16_t listTop, int16_t x2, int16_t lastRow,
                               int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t& column);

// Moves the view over the rows of kinds 0 and 3 below the current one: 1
// when a row that may be entered follows, else 0 after a Beep, nothing
// changed.
uint8_t StepToNextChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                               const uint8_t* rowTypes1, const uint8_t* rowTypes2, int16_t lastItem,
                               int16_t lastRow);
// The same upwards.
uint8_t StepToPreviousChoosableRow(int16_t& row, int16_t& top, int16_t& hiddenBelow, int16_t column,
                                   const uint8_t* rowTypes1, const uint8_t* rowTypes2);

}  // namespace widgets
