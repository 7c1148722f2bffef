#pragma once
// The voucher list: every live voucher of the entries file in file order,
// page by page, with the bar of the four queries and ToggleSort.
#include <cstdint>

#include "entries/entries_file.h"

namespace query {

void ShowVoucherList();
// The live vouchers whose records are all in the file.
int32_t CountVouchers(entries::EntriesFileCursor& cursor);
// 1 when the list and the program are to end (a query ran), 0 when the list
// goes on (ToggleSort); pressed is set back to -1.
uint8_t HandleSortButton(int16_t& pressed);

}  // namespace query
