#pragma once
// Thin helpers over the platform's file streams, under the names the rest of
// the system calls.
#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace common {

// Opens the stream; the protection argument of the old library is unused.
bool OpenFileStream(dos::File& stream, const std::string& name, dos::OpenMode mode, int protection = 0);
int IsStreamFailed(const dos::File& stream);
bool IsStreamGood(const dos::File& stream);
bool IsStreamAtEnd(const dos::File& stream);
// The fail and bad bits of the state (1 fail, 2 bad).
int StreamFailBits(const dos::File& stream);
dos::File& WriteText(dos::File& stream, const char* text);
dos::File& WriteInteger(dos::File& stream, int16_t value);

}  // namespace common
