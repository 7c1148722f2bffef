/*
 * Plays two fixed tones; a tone sounds until NoSound, so the delay in between sets its length and
 * holds up the program.
 */
#include "rpto/error_beep.h"

#include "common/keys_mouse.h"
#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/speaker.h"

using namespace common;

namespace rpto {

void SoundErrorBeep() {
  snd::Sound(1000);
  clk::Delay(300);
  snd::NoSound();
  FlushKeyboard();
}

void SoundRefusedKeyTone() {
  snd::Sound(1800);
  clk::Delay(130);
  snd::NoSound();
}

}  // namespace rpto
