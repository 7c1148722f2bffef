#pragma once
// Date texts: typed "dd-mm-yy" or stored "dd-mm-yyyy", day first.
#include <string>

#include "common/packed_date.h"

namespace common {

// Parses an 8- or 10-character date text. Day, month and year are read as
// numbers and masked, separators and ranges are not checked; years below 100
// follow the century rule (71-99 are 1971-1999, 00-70 are 2000-2070). Any
// other length shows "Error In Date Format", waits for a key and ends the
// program with status 1.
PackedDate ParseDateText(const char* text);
// The same parse without the stop: false for a text of another length.
bool TryParseDateText(const char* text, PackedDate& date);

// "%02d-%02d-%4d", as the input screens and stored records show a date.
std::string FormatDateText(const PackedDate& date);
// "%d-%d-%d", as the report titles show a date.
std::string FormatTitleDate(const PackedDate& date);

}  // namespace common
