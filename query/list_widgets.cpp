/*
 * Runs the query program's pick lists on the shared widgets, with its own reach for cutting long
 * rows. RunListWindow carries a whole pick: it makes the work file, sorts the items if asked,
 * opens the window, runs the list, then puts the caller's array back in order and translates the
 * pick to it. The sort takes its direction from queryState.sortAscending. A list that cannot be
 * set up ends the program with status 1.
 */
#include "query/list_widgets.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/gfx.h"
#include "query/exit_with_error.h"
#include "widgets/list_picker.h"
#include "widgets/scrolling_list.h"

using namespace widgets;

namespace query {

namespace {

constexpr int kItemSlotSize = 80;
constexpr char kListSortFile[] = "SRTFILE";
// The next character's cell, 8 pixels wide from x + 20, reaching x2 - 16.
constexpr int kQueryCutReach = 44;

// "error " on standard output, a key, the program ends.
[[noreturn]] void StopWithListError() {
  dos::PrintOut("error ");
  dos::WaitChar();
  std::exit(1);
}

}  // namespace

int16_t RunScrollingList(const ListWindow& window, const ScrollingListOptions& list) {
  return RunPlainScrollingList(window, list, kQueryCutReach);
}

void DrawListItems(int16_t x, int16_t listTop, int16_t x2, int16_t y2, const char* const* items, int16_t lastRow,
                   int16_t topGap, int16_t rowGap, uint8_t twoColumns, int16_t fillColour) {
  DrawListItemsCutAt({x, listTop, x2, y2}, items, lastRow, topGap, rowGap, twoColumns, fillColour, kQueryCutReach);
}

void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected, AccountPermutation* carried) {
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
      const int order = strcasecmp(items[i], items[j]);
      // Items that compare equal are left alone in either direction; only a pair in the wrong
      // order is swapped.
      if (queryState.sortAscending ? order <= 0 : order >= 0) continue;
      SwapItems(items, i, j);
      if (carried && static_cast<std::size_t>(j) < carried->size()) std::swap((*carried)[i], (*carried)[j]);
      // The else is needed: with i = 0, j = 2 and preselected 0, the first test makes it 2, and a
      // second separate test would turn it back to 0.
      if (preselected == i) preselected = j;
      else if (preselected == j) preselected = i;
    }
  }
}

int16_t RunListWindow(ListWindow& window, const char** items, int16_t count, ListWindowOptions options) {
  dos::File sortFile;
  if (!sortFile.Open(kListSortFile, dos::OpenMode::ReadWriteTruncate)) {
    dos::PrintOut("Error file open");
    dos::WaitChar();
    std::exit(1);
  }
  // The caller's order, kept for the way back after a sorted presentation.
  std::vector<std::string> callerOrder;
  if (options.sorted) {
    for (int16_t i = 0; i < count; ++i) {
      char slot[kItemSlotSize] = {};
      std::snprintf(slot, sizeof slot, "%s", items[i]);
      sortFile.Write(slot, sizeof slot);
      callerOrder.emplace_back(slot);
    }
    SortItemsKeepingSelection(items, count, options.preselected);
  }
  const int rowsFit = RowsThatFit(window, options);
  if (rowsFit < 1) StopWithListError();
  // The last row is a zero-based index: 8 items with room for 12 rows give 7, so a short list does
  // not run past its items.
  const int16_t lastRow = static_cast<int16_t>(std::min(rowsFit, count - 1));
  window.SetTitle(options.spare, options.titled, options.title, options.saveBackground);
  window.Open(gfx::kLightGrey);
  // Qualified: the widgets' own RunScrollingList takes the same arguments.
  int16_t result = query::RunScrollingList(window, ListInWindow(window, items, count, lastRow, options));
  if (options.sorted) {
    // The result counts in the sorted order, so the text is copied before the array is put back.
    // Screen, Printer, File sorted ascending shows File first: picking it gives 1, and after the
    // way back it is found at index 2 and answered as 3. Esc, being negative, passes through
    // unchanged.
    const std::string picked = result > 0 ? items[result - 1] : "";
    for (int16_t i = 0; i < count; ++i) {
      const int16_t at = FindItemText(items, callerOrder[static_cast<std::size_t>(i)].c_str(), count);
      if (at >= 0) SwapItems(items, at, i);
    }
    if (result > 0) {
      const int16_t k = FindItemText(items, picked.c_str(), count);
      if (k < 0) StopWithListError();
      result = static_cast<int16_t>(k + 1);
    }
  }
  sortFile.Close();
  dos::RemoveFile(kListSortFile);
  return result;
}

}  // namespace query
