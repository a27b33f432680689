#pragma once
// How a sound's volume and frequency settings become the mixer's gain and
// pitch. Kept apart from the device so that the curves can be checked alone.
#include <algorithm>

namespace orvo::sdl {

// The frequencies a sound can be set to; a setting outside is taken to the
// nearer end, so an offset pushed past either end still moves the sound as
// far as it goes.
inline constexpr int kLowestSoundHertz = 100;
inline constexpr int kHighestSoundHertz = 200'000;

// Volume 0 to 255 to a linear gain 0 to 1. The attenuation in decibels is
// 40 log10(volume / 255): 255 is full, 127 about -12 dB, 0 and below silent,
// above 255 still full (the mixer never amplifies).
inline float soundGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= 255) return 1.0f;
  const float fraction = static_cast<float>(volume) / 255.0f;
  return fraction * fraction;
}

// A playback frequency in hertz to the pitch factor against the file's own
// frequency; -1 stands for the file's own.
inline float soundPitch(int hertz, int ownHertz) {
  if (hertz == -1 || ownHertz <= 0) return 1.0f;
  const int clamped = std::clamp(hertz, kLowestSoundHertz, kHighestSoundHertz);
  return static_cast<float>(static_cast<double>(clamped) / ownHertz);
}

}  // namespace orvo::sdl
