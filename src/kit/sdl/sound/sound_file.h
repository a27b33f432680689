#pragma once
// Sound files decoded whole into 16-bit samples. Every file is opened through
// the kit's file access table, so archives serve sounds like plain files;
// libsndfile reads the formats (WAV, Ogg Vorbis, FLAC, ...).
#include <cstdint>
#include <vector>

namespace orvo::sdl {

// The most decoded bytes one sound may take: about 50 minutes of 44.1 kHz
// stereo. A longer file is refused rather than exhausting memory.
inline constexpr std::size_t kMaxSoundBytes = std::size_t{512} << 20;

struct DecodedSound {
  int hertz = 0;     // the file's own frequency
  int channels = 0;  // 1 or 2; files of more channels are mixed down to 1
  std::vector<std::int16_t> samples;  // interleaved frames
};

// Decodes the file named by a Shift-JIS path (relative to the working
// directory unless absolute). False, with `out` emptied, when the file does
// not open, is no sound libsndfile reads, holds no frames or is too long.
bool decodeSoundFile(const char* sjisFileName, DecodedSound& out);

}  // namespace orvo::sdl
