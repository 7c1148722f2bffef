/*
 * Converts an account between its stored bytes and AccountRecord, and an opening balance between
 * decimal text and a double. The two record functions carry the opening purely as text, so a
 * caller needing the number passes it through ParseOpeningText, and FormatOpeningText goes the
 * other way. Encoding and decoding use the same order of group, name and opening, and have to
 * change together.
 */
#include "common/account_record.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/byte_codec.h"

namespace common {

void EncodeAccountRecord(ByteWriter& out, const AccountRecord& record) {
  out.I16(record.group);
  out.TextSlot(record.name, kChartNameSize);
  out.TextSlot(record.opening, kOpeningTextSize);
}

AccountRecord DecodeAccountRecord(ByteReader& in, bool* terminated) {
  AccountRecord record;
  record.group = in.I16();
  in.Bytes(record.name, kChartNameSize);
  in.Bytes(record.opening, kOpeningTextSize);
  // Must come before both slots get their forced NUL below; after that the test would succeed for
  // every record.
  if (terminated) {
    *terminated =
        memchr(record.name, 0, kChartNameSize) != nullptr && memchr(record.opening, 0, kOpeningTextSize) != nullptr;
  }
  record.name[kChartNameSize - 1] = '\0';
  record.opening[kOpeningTextSize - 1] = '\0';
  return record;
}

std::string FormatOpeningText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

double ParseOpeningText(const char* text, bool* finite) {
  if (finite) *finite = true;
  if (!text) return 0;
  // Only the plain decimal form counts: no hexadecimal, "inf" or "nan",
  // which the run-time library's conversion would also take.
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  std::string number;
  if (*p == '+' || *p == '-') number.push_back(*p++);
  bool digits = false;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    number.push_back(*p++);
    digits = true;
  }
  if (*p == '.') {
    number.push_back(*p++);
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      number.push_back(*p++);
      digits = true;
    }
  }
  // A lone sign or point, such as "-.", ends here as 0 with `finite` still true.
  if (!digits) return 0;
  if (*p == 'e' || *p == 'E') {
    // A second pointer looks ahead, so an exponent counts only when a digit follows: "12e+" gives
    // 12.
    const char* q = p + 1;
    std::string exponent = "e";
    if (*q == '+' || *q == '-') exponent.push_back(*q++);
    if (std::isdigit(static_cast<unsigned char>(*q))) {
      while (std::isdigit(static_cast<unsigned char>(*q))) exponent.push_back(*q++);
      number += exponent;
    }
  }
  // The decimal point is '.' whatever the host's locale says.
  std::string localised = number;
  // strtod expects the current locale's point; where that is a comma, an unchanged "12.5" would be
  // read as 12.
  const char* point = std::localeconv()->decimal_point;
  if (point && point[0] != '.' && point[0] != '\0') {
    for (char& c : localised)
      if (c == '.') c = point[0];
  }
  double value = std::strtod(localised.c_str(), nullptr);
  // "1e999" overflows to infinity and returns 0, so only `finite` tells it from a real zero.
  if (!std::isfinite(value)) {
    if (finite) *finite = false;
    return 0;
  }
  return value;
}

}  // namespace common
