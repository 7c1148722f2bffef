#include "common/date_text.h"

#include <cstdio>
#include <cstring>

#include "common/exits.h"
#include "common/number_text.h"

namespace common {

namespace {

// A field of the text read as a number, like the run-time library's atoi
// over a copy of those characters.
int FieldValue(const char* text, std::size_t start, std::size_t length) {
  char field[8] = {};
  std::memcpy(field, text + start, length);
  return static_cast<int>(TextToLong(field));
}

}  // namespace

bool TryParseDateText(const char* text, PackedDate& date) {
  std::size_t length = text ? std::strlen(text) : 0;
  if (length != 8 && length != 10) return false;
  date.day = static_cast<uint8_t>(FieldValue(text, 0, 2) & 31);
  date.month = static_cast<uint8_t>(FieldValue(text, 3, 2) & 15);
  int year = FieldValue(text, 6, length == 8 ? 2 : 4) & 0x7FFF;
  if (year < 100) year += year > 70 ? 1900 : 2000;
  date.year = static_cast<uint16_t>(year);
  return true;
}

PackedDate ParseDateText(const char* text) {
  PackedDate date{};
  // A date text of another length is a fault of whoever stored it: the
  // program stops, with status 1 as after any error it reports.
  if (!TryParseDateText(text, date)) StopWithMessage("Error In Date Format", 1);
  return date;
}

std::string FormatDateText(const PackedDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%4d", date.day, date.month, date.year);
  return text;
}

std::string FormatTitleDate(const PackedDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d-%d", date.day, date.month, date.year);
  return text;
}

}  // namespace common
