/*
 * Reorders a table of string pointers in place and finds an entry by exact text. The strings stay
 * where they are; the sort exchanges pointers through SwapItems.
 */
#include "widgets/item_sort.h"

#include <strings.h>

#include <cstring>

namespace widgets {

void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected) {
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
      if (strcasecmp(items[i], items[j]) <= 0) continue;
      SwapItems(items, i, j);
      // With the selection at 0, exchanging 0 and 2 makes it 2.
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

}  // namespace widgets
