#include "widgets/list_picker.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/exchange_file.h"
#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/fatal_error.h"
#include "widgets/key_wait.h"
#include "widgets/program_hooks.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"
#include "widgets/scrolling_list.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kWindowTooLow = 101;
constexpr int kHeadingLineSize = 80;

// The caller's number of a pick made in the sorted table: the same item,
// found by its place rather than its text, so equal texts stay apart.
int16_t CallersNumber(int16_t result, const char* const* sortedItems, const std::vector<const char*>& original,
                      int16_t count) {
  // Zero and negative answers name no item. Otherwise, with count 5, result 7 is column 1, sorted
  // place 1; if that pointer stood at place 3 originally, the answer is 1 * 5 + 3 + 1 = 9.
  if (result <= 0) return result;
  const int16_t column = static_cast<int16_t>((result - 1) / count);
  const char* picked = sortedItems[(result - 1) % count];
  for (int16_t k = 0; k < count; ++k) {
    if (original[k] == picked) return static_cast<int16_t>(column * count + k + 1);
  }
  return result;
}

}  // namespace

int RowsThatFit(const ListWindow& window, const ListWindowOptions& options) {
  const int y1 = window.requestedY1, y2 = window.requestedY2;
  return (y2 - y1 - options.topGap - 16) / (options.rowGap + 8) - 2;
}

ScrollingListOptions ListInWindow(const ListWindow& window, const char* const* items, int16_t count, int16_t lastRow,
                                  const ListWindowOptions& options) {
  const ScreenRect area{static_cast<int16_t>(window.requestedX1 + options.textXOffset),
                        static_cast<int16_t>(window.requestedY1 + 8), static_cast<int16_t>(window.requestedX2),
                        static_cast<int16_t>(window.requestedY2)};
  return {.area = area,
          .fillColour = 7,
          .preselected = options.preselected,
          .lastRow = lastRow,
          .lastItem = static_cast<int16_t>(count - 1),
          .cellSize = 8,
          .items = items,
          .topGap = options.topGap,
          .rowGap = options.rowGap,
          .twoColumns = options.twoColumns,
          .columnWidth = options.columnWidth,
          .columnGap = options.columnGap,
          .useRowTypes = options.useRowTypes,
          .rowTypes1 = options.rowTypes1,
          .rowTypes2 = options.rowTypes2};
}

int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, ListWindowOptions options) {
  // Nothing to show, nothing to pick.
  if (count < 1) return kListEscaped;
  std::vector<const char*> original;
  if (options.sorted) {
    original.assign(items, items + count);
    SortItemsKeepingSelection(items, count, options.preselected);
  }
  const int x1 = window.requestedX1, y1 = window.requestedY1, x2 = window.requestedX2;
  const int rowsFit = RowsThatFit(window, options);
  if (rowsFit < 1) {
    if (options.sorted) std::copy(original.begin(), original.end(), items);
    FatalError(kWindowTooLow);
  }
  const int16_t lastRow = MinOf(static_cast<int16_t>(rowsFit), static_cast<int16_t>(count - 1));
  window.SetTitle(options.spare, options.titled, options.title, options.saveBackground);
  if (titleTrailPending && options.drawTrail && options.titled) {
    DrawTitleTrail(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), options.title);
    titleTrailPending = 0;
  }
  window.Open(7);
  int16_t result = RunScrollingList(window, ListInWindow(window, items, count, lastRow, options));
  if (options.sorted) {
    result = CallersNumber(result, items, original, count);
    std::copy(original.begin(), original.end(), items);
  }
  return result;
}

int16_t PickFromList(ScreenRect rect, const char** items, int16_t count, const PickListOptions& options) {
  if (count < 1) {
    DrawTitleBar(1);
    ShowStatusLine("No Option To Display");
    GetKey();
    ClearScreen(0);
    return kListLoggedOut;
  }
  char heading1[kHeadingLineSize + 1] = {};
  char heading2[kHeadingLineSize + 1] = {};
  // Lists whose reply carries no heading read past its end: zeros.
  ReadExchangeBytes(heading1, kHeadingLineSize);
  ReadExchangeBytes(heading2, kHeadingLineSize);
  if (options.print) {
    PrintReportList(items, count, options.title, options.printTextA, options.printTextB, options.reportType,
                    options.totalLine);
    return kListEscaped;
  }
  const int32_t logOutsAtStart = idleLogOutCount;
  ListWindow window;
  ListWindow::Create(&window, rect.x1, rect.y1, rect.x2, rect.y2);
  const uint8_t panelWas = keyPanelActive;
  keyPanelActive = 0;
  if (HasReportHeading(options.reportType)) {
    DrawReportHeading(options.reportType, options.totalLine, rect.y1, rect.y2, heading1, heading2);
  }
  auto release = [&] {
    askQuitOnPickerEsc = 0;
    keyPanelActive = panelWas;
    window.Destroy(0);
  };
  ListWindowOptions list{.topGap = options.topGap,
                         .rowGap = options.rowGap,
                         .spare = options.spare,
                         .textXOffset = options.textXOffset,
                         .titled = options.titled,
                         .title = options.title,
                         .saveBackground = options.saveBackground,
                         .preselected = options.preselected,
                         .drawTrail = options.drawTrail,
                         .twoColumns = options.twoColumns,
                         .columnWidth = options.columnWidth,
                         .columnGap = options.columnGap,
                         .useRowTypes = options.useRowTypes,
                         .rowTypes1 = options.rowTypes1,
                         .rowTypes2 = options.rowTypes2,
                         .sorted = options.sorted};
  int16_t r = 0;
  for (;;) {
    r = RunListWindow(window, items, count, list);
    // After the idle log-out the screen is no longer this list's.
    if (LoggedOutSince(logOutsAtStart)) {
      release();
      return kListLoggedOut;
    }
    window.Close();
    if (!(askQuitOnPickerEsc && r < 0)) break;
    if (AskYesNo("    Quit Y/N", 190, 200, 450, 280, 7, 11)) {
      release();
      return r;
    }
    if (LoggedOutSince(logOutsAtStart)) {
      release();
      return kListLoggedOut;
    }
    list.preselected = 0;
  }
  if (HasReportHeading(options.reportType)) ClearScreen(0);
  release();
  return r < 0 ? r : static_cast<int16_t>(r - 1);
}

void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected) {
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
      if (strcasecmp(items[i], items[j]) <= 0) continue;
      SwapItems(items, i, j);
      // The `else` matters: after i becomes j, a second plain test would move it straight back.
      if (preselected == i) preselected = j;
      else if (preselected == j) preselected = i;
    }
  }
}

int16_t FindItemText(const char* const* items, const char* text, int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    if (std::strcmp(items[i], text) == 0) return i;
  }
  return -1;
}

void SwapItems(const char** items, int16_t a, int16_t b) {
  const char* held = items[a];
  items[a] = items[b];
  items[b] = held;
}

void DrawTitleTrail(int16_t x1, int16_t y1, int16_t x2, const char* title) {
  // The trail holds as many menus as the table has entries.
  const int depth = titleTrailDepth < 0                     ? 0
                    : titleTrailDepth >= kTitleTrailEntries ? kTitleTrailEntries - 1
                                                            : titleTrailDepth;
  FillBar(x1, static_cast<int16_t>(y1 - depth * 14), x2, y1, static_cast<int16_t>(gfx::BkColour()));
  std::strncpy(titleTrail[depth], title ? title : "", kTitleTrailLength - 1);
  titleTrail[depth][kTitleTrailLength - 1] = '\0';
  const HiddenMouseCursor hidden;
  for (int i = 0; i < depth; ++i) gfx::OutTextXY(x1, y1 - (depth - i) * 14 - 12, titleTrail[i]);
}

}  // namespace widgets
