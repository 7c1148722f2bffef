#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace snd {
namespace {

// Records the tone that ends now, stamped with the time it began.
void EndTone(pc::Machine& m) {
  if (m.toneHz == 0) return;
  int64_t now = clk::NowMs();
  pc::TraceAt(m.toneStartMs, "tone %d %lld", int(m.toneHz), static_cast<long long>(now - m.toneStartMs));
  m.toneHz = 0;
}

}  // namespace

void Sound(int tone_hz) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  EndTone(m);
  if (tone_hz <= 0) return;
  m.toneHz = tone_hz;
  m.toneStartMs = clk::NowMs();
}

void NoSound() {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  EndTone(m);
}

}  // namespace snd
