#pragma once

namespace widgets {

// The widgets' beep.

// 100 Hz for 30 ms, silence, then every key typed ahead is dropped.
void Beep();

}  // namespace widgets
