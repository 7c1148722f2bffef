// The speaker's square wave.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/square_wave.h"

namespace {

using sdlfe::SquareWave;
constexpr int16_t kHigh = SquareWave::kAmplitude;
constexpr int16_t kLow = -SquareWave::kAmplitude;

TEST(WindowSquareWaveTest, ToneAlternatesHalfPeriodsAcrossBuffers) {
  // Both Fill calls use this one object because the phase must carry over. At 8 samples a period
  // the first 6 end two samples into the low half, so the second buffer has to open with the other
  // two low samples.
  SquareWave wave(8000);
  std::vector<int16_t> first(6), second(10);
  wave.Fill(first.data(), 6, 1000);  // 8 samples a period
  wave.Fill(second.data(), 10, 1000);
  const std::vector<int16_t> want = {kHigh, kHigh, kHigh, kHigh, kLow, kLow, kLow, kLow,
                                     kHigh, kHigh, kHigh, kHigh, kLow, kLow, kLow, kLow};
  std::vector<int16_t> got = first;
  got.insert(got.end(), second.begin(), second.end());
  EXPECT_EQ(got, want);
}

TEST(WindowSquareWaveTest, SilenceForNoToneAndForTonesTheRateCannotCarry) {
  // 4001 is the first whole tone above half the rate of 8000.
  for (int tone_hz : {0, -5, 4001, 100000}) {
    SquareWave wave(8000);
    // The buffer starts at 1 so that silence has to be written, not merely left there.
    std::vector<int16_t> samples(64, 1);
    wave.Fill(samples.data(), 64, tone_hz);
    EXPECT_EQ(samples, std::vector<int16_t>(64, 0)) << tone_hz;
  }
}

TEST(WindowSquareWaveTest, LowToneKeepsItsFrequency) {
  SquareWave wave(44100);
  std::vector<int16_t> samples(44100);
  wave.Fill(samples.data(), 44100, 100);  // the children's click beep
  int rises = 0;
  for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] > 0;
  // A wave that starts high has no rise for its first period, so 99 is right too.
  EXPECT_NEAR(rises, 100, 1);
}

}  // namespace
