#pragma once
// printf-style formatting into a string of any length, for the console, the
// standard streams and the trace.
#include <cstdarg>
#include <string>

namespace pc {

// Formats into `out` (replacing it); the length, or negative (out empty) when
// the format cannot be encoded. `args` is not to be used again.
int FormatText(std::string& out, const char* format, va_list args);

}  // namespace pc
