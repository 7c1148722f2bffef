#pragma once
// The current drive and directory as one text, "C:\" first.
#include <cstddef>

namespace common {

// Writes "X:\" and the current directory of that drive without its leading
// backslash (nothing more in the root), cut to fit the buffer.
void ReadCurrentDirectory(char* buffer, std::size_t size);

template <std::size_t N>
void ReadCurrentDirectory(char (&buffer)[N]) {
  ReadCurrentDirectory(buffer, N);
}

}  // namespace common
