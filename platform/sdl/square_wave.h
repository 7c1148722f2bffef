#pragma once
// The speaker's sound: a square wave of the tone now sounding, as 16-bit
// samples. Keeps its phase between buffers so a held tone has no clicks.
#include <cstdint>

namespace sdlfe {

class SquareWave {
 public:
  explicit SquareWave(int rate_hz);
  // Fills `count` samples with the tone; 0 Hz (or a tone the rate cannot
  // carry) is silence.
  void Fill(int16_t* samples, int count, int tone_hz);

  static constexpr int16_t kAmplitude = 6000;

 private:
  int sampleRate_hz;
  double phase = 0.0;  // in cycles, 0 <= phase < 1
};

}  // namespace sdlfe
