#pragma once
// A packed date compared with a date written as "dd-mm-yyyy".
#include <cstdint>

#include "common/packed_date.h"

namespace widgets {

// 1 when the date lies after the date of the text, else 0.
uint8_t IsAfterText(const common::PackedDate& date, const char* text);
// 1 when the date lies before the date of the text, else 0.
uint8_t IsBeforeText(const common::PackedDate& date, const char* text);

}  // namespace widgets
