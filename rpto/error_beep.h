#pragma once

namespace rpto {

// The text-mode programs' error beep.

// 1000 Hz for 300 ms, the speaker off, then every waiting key dropped.
void SoundErrorBeep();
// The softer tone for arrows and refused digits: 1800 Hz for 130 ms.
void SoundRefusedKeyTone();

}  // namespace rpto
