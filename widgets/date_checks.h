#pragma once
// The date checks of the input screens: a typed date handed to fima
// (command 8) for its check and the expansion of its year, and a packed
// date compared with a date written as "dd-mm-yyyy".
#include <cstdint>
#include <string>

#include "common/packed_date.h"

namespace widgets {

enum class DateFieldCheck { Valid, Invalid, NotChecked };

// `text` holds "dd-mm-yy" and has room for 12 bytes. Valid: it now holds
// "dd-mm-yyyy". Invalid: it holds the text as sent and `message` fima's
// reason. NotChecked: fima did not answer; the text is as sent.
DateFieldCheck CheckDateField(char* text, std::string& message);

// 1 when the date lies after the date of the text, else 0.
uint8_t IsAfterText(const common::PackedDate& date, const char* text);
// 1 when the date lies before the date of the text, else 0.
uint8_t IsBeforeText(const common::PackedDate& date, const char* text);

}  // namespace widgets
