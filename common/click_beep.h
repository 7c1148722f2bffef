#pragma once

namespace common {

// The children's click beep.

// A 100 Hz tone for 30 ms, then silence; the keyboard buffer is untouched.
void SoundClickBeep();

}  // namespace common
