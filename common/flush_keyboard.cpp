/*
 * Empties the keyboard buffer, testing before each read because a read without a key would wait.
 */
#include "common/flush_keyboard.h"

#include "platform/kbd.h"

namespace common {

void FlushKeyboard() {
  while (kbd::KeyWaiting()) kbd::ReadKeyWord();
}

}  // namespace common
