/*
 * Flushes after the sound, so keys typed during it go too.
 */
#include "widgets/beep.h"

#include "common/click_beep.h"
#include "common/flush_keyboard.h"

using namespace common;

namespace widgets {

void Beep() {
  SoundClickBeep();
  FlushKeyboard();
}

}  // namespace widgets
