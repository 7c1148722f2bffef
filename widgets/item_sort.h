#pragma once
// Putting a list's item table in alphabetical order and finding items in it.
#include <cstdint>

namespace widgets {

// Exchange sort of the pointers, ascending, case ignored; `preselected`
// follows its item.
void SortItemsKeepingSelection(const char** items, int16_t count, int16_t& preselected);
// The index of the first item whose text is `text`, else -1.
int16_t FindItemText(const char* const* items, const char* text, int16_t count);
void SwapItems(const char** items, int16_t a, int16_t b);

}  // namespace widgets
