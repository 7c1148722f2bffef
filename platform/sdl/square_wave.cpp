/*
 * Generates samples of +6000 and -6000 by stepping a phase through each cycle.
 */
#include "platform/sdl/square_wave.h"

#include <algorithm>

namespace sdlfe {

SquareWave::SquareWave(int rate_hz) : sampleRate_hz(std::max(rate_hz, 1)) {}

void SquareWave::Fill(int16_t* samples, int count, int tone_hz) {
  // At 44100 samples a second, tones above 22050 Hz are silent; silence also resets the phase.
  if (tone_hz <= 0 || tone_hz * 2 > sampleRate_hz) {
    std::fill(samples, samples + count, int16_t{0});
    phase = 0.0;
    return;
  }
  const double step = static_cast<double>(tone_hz) / sampleRate_hz;
  for (int i = 0; i < count; ++i) {
    samples[i] = phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
}

}  // namespace sdlfe
