#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/futex.h"
#include "platform/machine.h"

namespace snd {
namespace {

// Records the tone that ends now, stamped with the time it began.
void EndTone(pc::Machine& m) {
  if (m.tone_hz == 0) return;
  int64_t now = clk::Now_ms();
  pc::TraceAt(m.toneStart_ms, "tone %d %lld", int(m.tone_hz), static_cast<long long>(now - m.toneStart_ms));
  m.tone_hz = 0;
}

}  // namespace

void Sound(int tone_hz) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  EndTone(m);
  if (tone_hz <= 0) return;
  m.tone_hz = tone_hz;
  m.toneStart_ms = clk::Now_ms();
  // The window's resting speaker wakes for it.
  pc::WakeWaiters(m.tone_hz);
}

void NoSound() {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  EndTone(m);
}

}  // namespace snd
