#pragma once
// Small 16-bit PCM WAV files for tests that load sounds.
#include <cstdint>
#include <string>
#include <vector>

namespace orvo::test {

// A square wave of `frames` frames, `period` frames per cycle, on every channel.
inline std::vector<std::int16_t> squareWave(int frames, int channels, int period,
                                            std::int16_t amplitude) {
  std::vector<std::int16_t> samples;
  for (int f = 0; f < frames; ++f) {
    const std::int16_t value = (f % period) < period / 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

// The bytes of a canonical 44-byte-header WAV file.
inline std::string wavBytes(int hertz, int channels, const std::vector<std::int16_t>& samples) {
  std::string out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint32_t>(channels));
  u32(static_cast<std::uint32_t>(hertz));
  u32(static_cast<std::uint32_t>(hertz * channels * 2));
  u16(static_cast<std::uint32_t>(channels * 2));
  u16(16);
  out += "data";
  u32(dataBytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace orvo::test
