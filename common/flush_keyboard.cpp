#include "common/flush_keyboard.h"

#include "platform/kbd.h"

void FlushKeyboard() {
  while (kbd::KeyWaiting()) kbd::ReadKeyWord();
}
