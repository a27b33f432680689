// A greedy LZ encoder for the packed form: one hash-table candidate per
// position, matches of 4 to 8,195 bytes up to 16 MB back.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "archive_writer/archive_writer.h"

namespace orvo::tools {
namespace {

constexpr std::size_t kMinMatch = 4;
// Length minus 4 takes 5 bits plus an optional extension byte worth 32 each: 31 + 255 × 32 = 8191,
// plus 4 gives 8195.
constexpr std::size_t kMaxMatch = 8195;
constexpr std::size_t kMaxDistance = 1u << 24;
constexpr int kMostHashBits = 18;

std::uint32_t read32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Keeps the top `bits` bits of the product.
std::uint32_t hash4(std::uint32_t v, int bits) { return (v * 2654435761u) >> (32 - bits); }

void put32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}

struct Encoder {
  std::string out;
  unsigned char escape = 0;
  std::size_t previousDistance = 0;

  void literal(unsigned char b) {
    out += static_cast<char>(b);
    // A literal equal to the escape byte is doubled.
    if (b == escape) out += static_cast<char>(b);
  }

  static std::size_t distanceBytes(std::size_t distance) {
    return distance <= 256 ? 1 : distance <= 65536 ? 2 : 3;
  }

  // Bytes that a back-reference costs.
  std::size_t cost(std::size_t length, std::size_t distance) const {
    // The escape byte and code byte, one extension byte when length − 4 reaches 32, and the
    // distance bytes unless the distance is the previous one plus one.
    std::size_t n = 2 + (length - kMinMatch >= 32 ? 1 : 0);
    return n + (distance == previousDistance + 1 ? 0 : distanceBytes(distance));
  }

  void reference(std::size_t length, std::size_t distance) {
    std::size_t l = length - kMinMatch;
    bool extended = l >= 32;
    // Code byte: bits 3–7 hold the low 5 bits of length − 4, bit 2 marks the extension, bits 0–1
    // give distance bytes − 1, or 3 to reuse previous distance + 1; length 40 at distance 300
    // gives 36 | 1 = 37.
    unsigned low = static_cast<unsigned>(l & 31) << 3 | (extended ? 4u : 0u);
    unsigned kind = distance == previousDistance + 1 ? 3u : distanceBytes(distance) - 1;
    if ((low | kind) == 255) kind = distanceBytes(distance) - 1;  // 255 has no code
    unsigned c = low | kind;
    out += static_cast<char>(escape);
    // Codes at or above the escape shift up by one, so the escape itself after an escape can only
    // mean a doubled literal.
    out += static_cast<char>(c < escape ? c : c + 1);
    if (extended) out += static_cast<char>(l >> 5);
    if (kind != 3) {
      // Stored as distance − 1, so a distance of 256 still fits in one byte.
      std::size_t v = distance - 1;
      for (unsigned i = 0; i <= kind; ++i) out += static_cast<char>(v >> (8 * i));
    }
    previousDistance = distance;
  }
};

}  // namespace

std::string encodeLz(std::string_view data) {
  const auto* src = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::array<std::size_t, 256> counts{};
  for (std::size_t i = 0; i < n; ++i) ++counts[src[i]];
  Encoder e;
  // The rarest byte value (the lowest one on ties) becomes the escape, so the fewest literals are
  // doubled.
  e.escape = static_cast<unsigned char>(std::min_element(counts.begin(), counts.end()) - counts.begin());
  // Header: unpacked size, total packed size including these 9 bytes, then the escape; both sizes
  // are filled in at the end.
  e.out.assign(9, '\0');
  e.out[8] = static_cast<char>(e.escape);
  e.out.reserve(n / 2 + 16);

  // A table in proportion to the data, so that small inputs pack quickly.
  int bits = 8;
  while (bits < kMostHashBits && (std::size_t{1} << bits) < n) ++bits;
  // The newest position for each hash, or −1 for none.
  std::vector<std::int64_t> head(std::size_t{1} << bits, -1);
  std::size_t i = 0;
  while (i < n) {
    std::size_t bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= n) {
      std::uint32_t h = hash4(read32(src + i), bits);
      std::int64_t candidate = head[h];
      head[h] = static_cast<std::int64_t>(i);
      // Only one candidate is kept per hash, and hashes collide, so its first 4 bytes are compared
      // before the match is extended.
      if (candidate >= 0 && i - static_cast<std::size_t>(candidate) <= kMaxDistance &&
          read32(src + candidate) == read32(src + i)) {
        std::size_t limit = std::min(kMaxMatch, n - i);
        std::size_t length = kMinMatch;
        while (length < limit && src[candidate + length] == src[i + length]) ++length;
        bestLength = length;
        bestDistance = i - static_cast<std::size_t>(candidate);
      }
    }
    // A match is used only when it costs less than its literals: 4 bytes at a new 3-byte distance
    // cost 5, so they stay literal.
    if (bestLength >= kMinMatch && e.cost(bestLength, bestDistance) < bestLength) {
      e.reference(bestLength, bestDistance);
      // Positions inside the match are hashed too, so later data can refer into it.
      for (std::size_t k = i + 1; k < i + bestLength && k + kMinMatch <= n; ++k) {
        head[hash4(read32(src + k), bits)] = static_cast<std::int64_t>(k);
      }
      i += bestLength;
    } else {
      e.literal(src[i]);
      ++i;
    }
  }
  // Both sizes are stored as 32 bits.
  put32(e.out, 0, static_cast<std::uint32_t>(n));
  put32(e.out, 4, static_cast<std::uint32_t>(e.out.size()));
  return e.out;
}

}  // namespace orvo::tools
