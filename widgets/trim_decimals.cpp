/*
 * Shortens the text in place: with n = 2, "3.14159" becomes "3.14"; n = 0 keeps the point.
 */
#include "widgets/trim_decimals.h"

#include <cstring>

namespace widgets {

void TrimDecimals(char* text, int16_t n) {
  char* point = std::strchr(text, '.');
  if (!point || n < 0) return;
  if (std::strlen(point + 1) > static_cast<std::size_t>(n)) point[n + 1] = '\0';
}

}  // namespace widgets
