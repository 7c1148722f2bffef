/*
 * Cuts and reads number texts and picks the larger of two values; nothing is kept between calls.
 */
#include "common/number_text.h"

#include <cctype>
#include <cstring>

namespace common {

void TruncateDecimals(char* text, int16_t n) {
  const char* dot = std::strrchr(text, '.');
  if (!dot || dot == text || n < 0) return;
  std::size_t after = std::strlen(dot + 1);
  // With n = 2, "12.345" ends after "12.34"; n = 0 keeps the dot itself, and a text with n or
  // fewer decimals is left alone.
  if (after > static_cast<std::size_t>(n)) text[(dot - text) + 1 + n] = '\0';
}

int32_t TextToLong(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint32_t value = 0;  // wraps as the 32-bit run time did, never overflows
  while (std::isdigit(static_cast<unsigned char>(*text))) value = value * 10u + static_cast<uint32_t>(*text++ - '0');
  // Negated while still unsigned, so "-2147483648" comes out right without a signed overflow.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

int16_t MaxOf(int16_t a, int16_t b) { return a > b ? a : b; }
double MaxOfReals(double a, double b) { return a > b ? a : b; }

}  // namespace common
