/*
 * Switches the speaker on, waits, then switches it off again.
 */
#include "common/click_beep.h"

#include "platform/clock.h"
#include "platform/speaker.h"

namespace common {

void SoundClickBeep() {
  snd::Sound(100);
  clk::Delay(30);
  snd::NoSound();
}

}  // namespace common
