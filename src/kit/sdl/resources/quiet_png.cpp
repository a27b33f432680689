#include "kit/sdl/resources/quiet_png.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace orvo::sdl {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFFu;

struct QuietPng {
  SDL_RWops* png = nullptr;
  Sint64 told = 0;           // bytes handed out
  unsigned char held[8]{};   // the signature or a kept chunk's header, still to hand out
  std::size_t heldAt = 0, heldSize = 0;
  std::uint64_t copyLeft = 0;  // of the kept chunk's data and CRC
  bool started = false;
  bool asIs = false;  // everything from here passes unchanged
};

QuietPng& stateOf(SDL_RWops* rw) { return *static_cast<QuietPng*>(rw->hidden.unknown.data1); }

std::uint32_t bigEndian32(const unsigned char* b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Ancillary chunks have a lower-case first letter. A type that is not four
// letters is left for the decoder to refuse.
bool leftOut(const unsigned char* type) {
  if (!std::all_of(type, type + 4, isLetter)) return false;
  return (type[0] & 0x20) != 0 && std::memcmp(type, "tRNS", 4) != 0;
}

std::size_t readFully(SDL_RWops* rw, void* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const std::size_t more = SDL_RWread(rw, static_cast<unsigned char*>(out) + got, 1, size - got);
    if (more == 0) break;
    got += more;
  }
  return got;
}

// Takes the next piece of the file into `held`: the signature first, then
// chunk headers, passing over the chunks left out. False at the end.
bool holdNext(QuietPng& q) {
  q.heldAt = 0;
  if (!q.started) {
    q.started = true;
    q.heldSize = readFully(q.png, q.held, sizeof kSignature);
    q.asIs = q.heldSize < sizeof kSignature || std::memcmp(q.held, kSignature, sizeof kSignature) != 0;
    return q.heldSize > 0;
  }
  for (;;) {
    q.heldSize = readFully(q.png, q.held, 8);
    const std::uint32_t length = q.heldSize == 8 ? bigEndian32(q.held) : 0;
    if (q.heldSize < 8 || length > kLongestChunk) {
      q.asIs = true;
      return q.heldSize > 0;
    }
    if (!leftOut(q.held + 4)) {
      q.copyLeft = std::uint64_t{length} + 4;
      return true;
    }
    if (SDL_RWseek(q.png, Sint64{length} + 4, RW_SEEK_CUR) < 0) return false;
  }
}

size_t quietRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
  QuietPng& q = stateOf(rw);
  if (size == 0 || count == 0) return 0;
  count = std::min(count, SIZE_MAX / size);
  auto* out = static_cast<unsigned char*>(buffer);
  const std::size_t want = size * count;
  std::size_t got = 0;
  while (got < want) {
    if (q.heldAt < q.heldSize) {
      const std::size_t take = std::min(want - got, q.heldSize - q.heldAt);
      std::memcpy(out + got, q.held + q.heldAt, take);
      q.heldAt += take;
      got += take;
    } else if (q.asIs || q.copyLeft > 0) {
      const std::size_t ask = q.asIs ? want - got : static_cast<std::size_t>(std::min<std::uint64_t>(want - got, q.copyLeft));
      const std::size_t more = SDL_RWread(q.png, out + got, 1, ask);
      if (more == 0) break;
      if (!q.asIs) q.copyLeft -= more;
      got += more;
    } else if (!holdNext(q)) {
      break;
    }
  }
  q.told += static_cast<Sint64>(got);
  // SDL2_image does not look at what a read gives: past the end of a file
  // cut short, libpng would read what its buffer held before, a chunk
  // header it then skips over and over. Zeros are no chunk header, so it
  // fails there.
  std::memset(out + got, 0, want - got);
  // A partial element at the end is read but not counted, as fread does.
  return got / size;
}

// The decoder asks where it is and may go back there once it fails; no
// other move can be served.
Sint64 quietSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  const QuietPng& q = stateOf(rw);
  if ((whence == RW_SEEK_CUR && offset == 0) || (whence == RW_SEEK_SET && offset == q.told)) return q.told;
  return SDL_SetError("a PNG stream moves forward only");
}

Sint64 quietSize(SDL_RWops*) { return -1; }

size_t quietWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("read-only stream");
  return 0;
}

int quietClose(SDL_RWops* rw) {
  delete &stateOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* openQuietPng(SDL_RWops* png) {
  if (!png) return nullptr;
  auto* state = new (std::nothrow) QuietPng;
  SDL_RWops* rw = state ? SDL_AllocRW() : nullptr;
  if (!rw) {
    delete state;
    return nullptr;
  }
  state->png = png;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = quietSize;
  rw->seek = quietSeek;
  rw->read = quietRead;
  rw->write = quietWrite;
  rw->close = quietClose;
  rw->hidden.unknown.data1 = state;
  return rw;
}

}  // namespace orvo::sdl
