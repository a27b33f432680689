/*
 * Decodes a whole sound file into 16-bit interleaved samples by giving libsndfile a virtual stream
 * over a handle of the file access table. decodeSoundFile turns the Shift-JIS path into UTF-16,
 * opens it through the table and measures its length. It then opens the stream with
 * sf_open_virtual, whose callbacks all reach the same TableStream through the user pointer.
 * readFrames pulls frames chunk by chunk, mixing more than two channels down to one, and stops
 * with a failure once the samples would pass kMaxSoundBytes. After the table opens the file, the
 * handle is closed on every path, and any failure leaves the output empty.
 */
#include "kit/sdl/sound/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/file_access.h"
#include "platform/codepage.h"
#include "platform/utf16.h"

namespace orvo::sdl {
namespace {

// An open file of the file access table, seen by libsndfile as a stream.
struct TableStream {
  const FileAccessTable* table = nullptr;
  std::uint32_t handle = 0;
  // Measured once before libsndfile opens the stream, so streamLength answers without seeking.
  sf_count_t length = 0;
};

TableStream& streamOf(void* user) { return *static_cast<TableStream*>(user); }

sf_count_t streamLength(void* user) { return streamOf(user).length; }

sf_count_t streamTell(void* user) {
  TableStream& s = streamOf(user);
  return s.table->tell(s.handle);
}

// libsndfile's whence values are the table's origins (start, position, end).
sf_count_t streamSeek(sf_count_t offset, int whence, void* user) {
  TableStream& s = streamOf(user);
  // Only the three standard origins are passed on to the table; any other whence is refused with
  // -1.
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if (s.table->seek(s.handle, offset, whence) != 0) return -1;
  return s.table->tell(s.handle);
}

sf_count_t streamRead(void* buffer, sf_count_t count, void* user) {
  TableStream& s = streamOf(user);
  char* at = static_cast<char*>(buffer);
  sf_count_t done = 0;
  // The table counts in 32 bits: a large request goes in pieces.
  while (done < count) {
    // Each piece is at most 2^30 bytes, so it fits the table's 32-bit count: a 3 GiB request goes
    // as three reads of 1 GiB.
    const std::uint32_t piece =
        static_cast<std::uint32_t>(std::min<sf_count_t>(count - done, sf_count_t{1} << 30));
    const std::int64_t got = s.table->read(at + done, 1, piece, s.handle);
    // A failed or short read ends the loop, and libsndfile receives only the bytes actually read.
    if (got <= 0) break;
    done += got;
    if (static_cast<std::uint32_t>(got) < piece) break;
  }
  return done;
}

// The stream is opened for reading only; a write reports that nothing was written.
sf_count_t streamWriteNothing(const void*, sf_count_t, void*) { return 0; }

// The length that libsndfile asks for up front: the end's position, the
// stream left at the start.
sf_count_t measureLength(const FileAccessTable& table, std::uint32_t handle) {
  // If the seek to the end fails, the length is 0.
  if (table.seek(handle, 0, 2) != 0) return 0;
  const std::int64_t end = table.tell(handle);
  table.seek(handle, 0, 0);
  return end > 0 ? end : 0;
}

bool readFrames(SNDFILE* file, const SF_INFO& info, DecodedSound& out) {
  const int channels = info.channels;
  // A 6-channel file gives out.channels 1, so each of its frames is averaged into one sample
  // below.
  out.channels = channels <= 2 ? channels : 1;
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
  // 512 MiB / 2 bytes = 268,435,456 samples.
  const std::size_t maxSamples = kMaxSoundBytes / sizeof(std::int16_t);
  for (;;) {
    const sf_count_t frames = sf_readf_short(file, chunk.data(), kChunkFrames);
    if (frames <= 0) break;
    const std::size_t added = static_cast<std::size_t>(frames) * out.channels;
    // Checked before the samples are inserted, so the vector never grows past the limit.
    if (out.samples.size() + added > maxSamples) return false;
    if (channels == out.channels) {
      out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + added);
      continue;
    }
    for (sf_count_t f = 0; f < frames; ++f) {
      long sum = 0;
      // Three channels holding 300, -60 and 30 sum to 270, and 270 / 3 gives the sample 90. The
      // integer division truncates toward zero.
      for (int c = 0; c < channels; ++c) sum += chunk[static_cast<std::size_t>(f) * channels + c];
      out.samples.push_back(static_cast<std::int16_t>(sum / channels));
    }
  }
  // A file that decodes no frames counts as a failure.
  return !out.samples.empty();
}

}  // namespace

bool decodeSoundFile(const char* sjisFileName, DecodedSound& out) {
  // Cleared first, so every early return leaves `out` empty.
  out = DecodedSound{};
  if (!sjisFileName) return false;
  std::u16string path;
  if (!platform::textToUtf16(sjisFileName, platform::kShiftJis, path)) return false;
  const FileAccessTable& table = fileAccessTable();
  TableStream stream{&table, table.open(path.c_str(), 0, 0, 0), 0};
  // Handle 0 is how the table reports a file that did not open.
  if (stream.handle == 0) return false;
  stream.length = measureLength(table, stream.handle);

  SF_VIRTUAL_IO io{streamLength, streamSeek, streamRead, streamWriteNothing, streamTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
  bool decoded = false;
  if (!file) {
    std::fprintf(stderr, "orvorun: cannot read the sound %s: %s\n",
                 platform::sjisToUtf8(sjisFileName).c_str(), sf_strerror(nullptr));
  } else {
    // A header with no sample rate or no channels is treated as no sound, and the file is only
    // closed.
    if (info.samplerate > 0 && info.channels > 0) {
      // Float files hold samples of -1 to 1: scaled, not clipped, to 16 bits.
      sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
      out.hertz = info.samplerate;
      decoded = readFrames(file, info, out);
    }
    sf_close(file);
  }
  table.close(stream.handle);
  // readFrames may have appended samples before it failed.
  if (!decoded) out = DecodedSound{};
  return decoded;
}

}  // namespace orvo::sdl
