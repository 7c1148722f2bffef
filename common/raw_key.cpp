/*
 * Reads one console key, taking an extended key's two codes together.
 */
#include "common/raw_key.h"

#include "platform/kbd.h"

namespace common {

int ReadRawKeyChar() {
  int c = kbd::GetCh();
  if (c == 0) kbd::GetCh();
  return c;
}

}  // namespace common
