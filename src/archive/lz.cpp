#include "archive/lz.h"

#include <cstring>

namespace orvo::archive {
namespace {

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
    // A run of literals up to the next escape byte.
    const auto* mark = static_cast<const std::uint8_t*>(std::memchr(p, escape, static_cast<std::size_t>(end - p)));
    const std::uint8_t* runEnd = mark ? mark : end;
    std::size_t run = static_cast<std::size_t>(runEnd - p);
    if (run > static_cast<std::size_t>(outEnd - out)) return -1;
    std::memcpy(out, p, run);
    out += run;
    p = runEnd;
    if (p == end) break;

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
    copyBack(out, distance, length);
    out += length;
  }
  return out == outEnd ? static_cast<std::int64_t>(decodedSize) : -1;
}

}  // namespace orvo::archive
