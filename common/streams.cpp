/*
 * Forwards each helper to dos::File, which holds all the state; the writers return the stream so
 * that calls can be chained.
 */
#include "common/streams.h"

#include <cstdio>

namespace common {

bool OpenFileStream(dos::File& stream, const std::string& name, dos::OpenMode mode, int) {
  return stream.Open(name, mode);
}

int IsStreamFailed(const dos::File& stream) { return stream.Fail() ? 1 : 0; }
bool IsStreamGood(const dos::File& stream) { return !stream.Fail(); }
bool IsStreamAtEnd(const dos::File& stream) { return stream.Eof(); }

int StreamFailBits(const dos::File& stream) {
  int bits = 0;
  // Bad takes precedence, so the result is 0, 1 or 2.
  if (stream.Fail() && !stream.Bad()) bits |= 1;
  if (stream.Bad()) bits |= 2;
  return bits;
}

dos::File& WriteText(dos::File& stream, const char* text) {
  stream.WriteText(text);
  return stream;
}

dos::File& WriteInteger(dos::File& stream, int16_t value) {
  // Enough for the longest value, -32768, and its terminator.
  char text[8];
  std::snprintf(text, sizeof text, "%d", value);
  stream.WriteText(text);
  return stream;
}

}  // namespace common
