#include "widgets/beep.h"

#include "common/click_beep.h"
#include "common/flush_keyboard.h"

void Beep() {
  SoundClickBeep();
  FlushKeyboard();
}
