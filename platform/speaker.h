#pragma once
// The PC speaker: one square-wave tone at a time.
namespace snd {
void Sound(int tone_hz);
void NoSound();
}  // namespace snd
