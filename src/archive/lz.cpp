#include "archive/lz.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvo::archive {
namespace {

// The fast paths move 16 bytes at a time and may write up to 15 bytes past
// the bytes they produce; they run only where both the packed data and the
// output have that much room left, so nothing is read outside the packed
// data nor written past decodedSize. Bytes written ahead are overwritten by
// the output that follows them.
constexpr std::size_t kChunk = 16;

inline void copyChunk(std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, kChunk); }

#if defined(__SSE2__)
// Copies the literals in front of the next escape byte while 16 bytes of input
// and output are left; returns the number of literals copied. Stops at the
// escape byte or where the room ends.
inline std::size_t copyLiteralsFast(std::uint8_t* out, std::size_t outRoom, const std::uint8_t* p,
                                    std::size_t inRoom, std::uint8_t escape) {
  const __m128i escapes = _mm_set1_epi8(static_cast<char>(escape));
  std::size_t done = 0;
  while (inRoom - done >= kChunk && outRoom - done >= kChunk) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), bytes);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, escapes)));
    if (mask != 0) return done + static_cast<std::size_t>(__builtin_ctz(mask));
    done += kChunk;
  }
  return done;
}
#else
inline std::size_t copyLiteralsFast(std::uint8_t*, std::size_t, const std::uint8_t*, std::size_t,
                                    std::uint8_t) {
  return 0;
}
#endif

std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Copies `length` bytes from `distance` back; when the source overlaps the
// output the copied block doubles each time, which repeats the same bytes a
// byte-by-byte copy would.
inline void copyBack(std::uint8_t* out, std::size_t distance, std::size_t length) {
  const std::uint8_t* from = out - distance;
  if (distance >= length) {
    std::memcpy(out, from, length);
    return;
  }
  if (distance == 1) {
    std::memset(out, *from, length);
    return;
  }
  std::uint8_t* to = out;
  while (length > 0) {
    std::size_t chunk = static_cast<std::size_t>(to - from);
    if (chunk > length) chunk = length;
    std::memcpy(to, from, chunk);
    to += chunk;
    length -= chunk;
  }
}

}  // namespace

std::int64_t DecodeLz(const void* packed, std::size_t available, void* destination) {
  const auto* src = static_cast<const std::uint8_t*>(packed);
  if (!src || available < kLzHeaderSize) return -1;
  const std::uint32_t decodedSize = readU32(src);
  const std::uint32_t packedTotal = readU32(src + 4);
  if (!destination) return decodedSize;
  if (packedTotal < kLzHeaderSize || packedTotal > available) return -1;
  const std::uint8_t escape = src[8];

  const std::uint8_t* p = src + kLzHeaderSize;
  const std::uint8_t* const end = src + packedTotal;
  auto* const start = static_cast<std::uint8_t*>(destination);
  std::uint8_t* out = start;
  std::uint8_t* const outEnd = start + decodedSize;
  std::size_t previousDistance = 0;

  while (p < end) {
    // A run of literals up to the next escape byte: 16 at a time where there
    // is room, the rest (near either end) with memchr.
    const std::size_t fast = copyLiteralsFast(out, static_cast<std::size_t>(outEnd - out), p,
                                              static_cast<std::size_t>(end - p), escape);
    out += fast;
    p += fast;
    if (p == end) break;
    if (*p != escape) {
      const auto* mark = static_cast<const std::uint8_t*>(std::memchr(p, escape, static_cast<std::size_t>(end - p)));
      const std::uint8_t* runEnd = mark ? mark : end;
      std::size_t run = static_cast<std::size_t>(runEnd - p);
      if (run > static_cast<std::size_t>(outEnd - out)) return -1;
      std::memcpy(out, p, run);
      out += run;
      p = runEnd;
      if (p == end) break;
    }

    if (end - p < 2) return -1;
    const std::uint8_t code = p[1];
    p += 2;
    if (code == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }
    const unsigned c = code > escape ? code - 1u : code;
    std::size_t length = c >> 3;
    if (c & 4) {
      if (p == end) return -1;
      length |= static_cast<std::size_t>(*p++) << 5;
    }
    length += 4;
    std::size_t distance;
    switch (c & 3) {
      case 0:
        if (end - p < 1) return -1;
        distance = static_cast<std::size_t>(p[0]) + 1;
        p += 1;
        break;
      case 1:
        if (end - p < 2) return -1;
        distance = (static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8) + 1;
        p += 2;
        break;
      case 2:
        if (end - p < 3) return -1;
        distance = (static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8 |
                    static_cast<std::size_t>(p[2]) << 16) + 1;
        p += 3;
        break;
      default:
        distance = previousDistance + 1;
        break;
    }
    previousDistance = distance;
    if (distance > static_cast<std::size_t>(out - start)) return -1;
    if (length > static_cast<std::size_t>(outEnd - out)) return -1;
    if (distance >= kChunk && static_cast<std::size_t>(outEnd - out) >= length + kChunk) {
      // Each chunk reads output that is already final: distance >= 16.
      const std::uint8_t* from = out - distance;
      for (std::size_t i = 0; i < length; i += kChunk) copyChunk(out + i, from + i);
    } else {
      copyBack(out, distance, length);
    }
    out += length;
  }
  return out == outEnd ? static_cast<std::int64_t>(decodedSize) : -1;
}

}  // namespace orvo::archive
