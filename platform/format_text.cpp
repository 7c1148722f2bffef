/*
 * Formats into a stack buffer first, and a second time into the string itself when the text is
 * longer.
 */
#include "platform/format_text.h"

#include <cstdio>

namespace pc {

int FormatText(std::string& out, const char* format, va_list args) {
  // Most lines fit a small buffer: one formatting pass.
  char small[512];
  // The first pass uses up its argument list, so `args` is kept for the second.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) {
    out.clear();
    return n;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
    return n;
  }
  // One extra byte for the terminating zero, cut off again below.
  out.assign(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return n;
}

}  // namespace pc
