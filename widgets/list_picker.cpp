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
  if (result <= 0) return result;
  const int16_t column = static_cast<int16_t>((result - 1) / count);
  const char* picked = sortedItems[(result - 1) % count];
  for (int16_t k = 0; k < count; ++k) {
    if (original[k] == picked) return static_cast<int16_t>(column * count + k + 1);
  }
  return result;
}

}  // namespace

int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, int16_t topGap, int16_t rowGap,
                      uint8_t spare, int16_t textXOffset, uint8_t titled, const char* title, uint8_t saveBackground,
                      int16_t preselected, uint8_t drawTrail, uint8_t twoColumns, int16_t columnWidth,
                      int16_t columnGap, uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2,
                      uint8_t sorted) {
  // Nothing to show, nothing to pick.
  if (count < 1) return kListEscaped;
  std::vector<const char*> original;
  if (sorted) {
    original.assign(items, items + count);
    SortItemsKeepingSelection(items, count, preselected);
  }
  const int x1 = window.requestedX1, y1 = window.requestedY1, x2 = window.requestedX2, y2 = window.requestedY2;
  const int rowsFit = (y2 - y1 - topGap - 16) / (rowGap + 8) - 2;
  if (rowsFit < 1) {
    if (sorted) std::copy(original.begin(), original.end(), items);
    FatalError(kWindowTooLow);
  }
  const int16_t lastRow = MinOf(static_cast<int16_t>(rowsFit), static_cast<int16_t>(count - 1));
  window.SetTitle(spare, titled, title, saveBackground);
  if (titleTrailPending && drawTrail && titled) {
    DrawTitleTrail(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), title);
    titleTrailPending = 0;
  }
  window.Open(7);
  int16_t result = RunScrollingList(window, static_cast<int16_t>(x1 + textXOffset), static_cast<int16_t>(y1 + 8),
                                    static_cast<int16_t>(x2), static_cast<int16_t>(y2), 7, preselected, lastRow,
                                    static_cast<int16_t>(count - 1), 8, items, topGap, rowGap, twoColumns,
                                    columnWidth, columnGap, useRowTypes, rowTypes1, rowTypes2);
  if (sorted) {
    result = CallersNumber(result, items, original, count);
    std::copy(original.begin(), original.end(), items);
  }
  return result;
}

int16_t PickFromList(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char** items, int16_t count,
                     int16_t topGap, int16_t rowGap, uint8_t spare, int16_t textXOffset, uint8_t titled,
                     const char* title, uint8_t saveBackground, int16_t preselected, uint8_t sorted,
                     uint8_t drawTrail, uint8_t print, const char* printTextA, const char* printTextB,
                     int16_t reportType, uint8_t useRowTypes, const uint8_t* rowTypes1, const uint8_t* rowTypes2,
                     uint8_t twoColumns, int16_t columnWidth, int16_t columnGap, const char* totalLine) {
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
  if (print) {
    PrintReportList(items, count, title, printTextA, printTextB, reportType, totalLine);
    return kListEscaped;
  }
  const int32_t logOutsAtStart = idleLogOutCount;
  ListWindow window;
  ListWindow::Create(&window, x1, y1, x2, y2);
  const uint8_t panelWas = keyPanelActive;
  keyPanelActive = 0;
  if (HasReportHeading(reportType)) DrawReportHeading(reportType, totalLine, y1, y2, heading1, heading2);
  auto release = [&] {
    askQuitOnPickerEsc = 0;
    keyPanelActive = panelWas;
    window.Destroy(0);
  };
  int16_t r = 0;
  for (;;) {
    r = RunListWindow(window, items, count, topGap, rowGap, spare, textXOffset, titled, title, saveBackground,
                      preselected, drawTrail, twoColumns, columnWidth, columnGap, useRowTypes, rowTypes1, rowTypes2,
                      sorted);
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
    preselected = 0;
  }
  if (HasReportHeading(reportType)) ClearScreen(0);
  release();
  return r < 0 ? r : static_cast<int16_t>(r - 1);
}

void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected) {
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
      if (strcasecmp(items[i], items[j]) <= 0) continue;
      SwapItems(items, i, j);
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
  const int depth = titleTrailDepth < 0 ? 0 : titleTrailDepth >= kTitleTrailEntries ? kTitleTrailEntries - 1 : titleTrailDepth;
  FillBar(x1, static_cast<int16_t>(y1 - depth * 14), x2, y1, static_cast<int16_t>(gfx::BkColour()));
  std::strncpy(titleTrail[depth], title ? title : "", kTitleTrailLength - 1);
  titleTrail[depth][kTitleTrailLength - 1] = '\0';
  const HiddenMouseCursor hidden;
  for (int i = 0; i < depth; ++i) gfx::OutTextXY(x1, y1 - (depth - i) * 14 - 12, titleTrail[i]);
}

}  // namespace widgets
