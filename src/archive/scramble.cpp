#include <chrono>
#include <cstring>
#include <thread>

#include "archive/scramble.h"
#include "platform/plain_file.h"

// The key values are build settings (src/archive/CMakeLists.txt); archives
// written for this runner must be scrambled with the same ones.
#ifndef ORVO_ARCHIVE_DEFAULT_KEY_FILL
#error "ORVO_ARCHIVE_DEFAULT_KEY_FILL is set by the build"
#endif

namespace orvo::archive {
namespace {

constexpr int hexDigit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

constexpr ArchiveKey parseKey(const char (&hex)[25]) {
  ArchiveKey key{};
  for (int i = 0; i < 12; ++i) {
    key[i] = static_cast<std::uint8_t>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
  }
  return key;
}

constexpr bool isKeyText(const char (&hex)[25]) {
  for (int i = 0; i < 24; ++i) {
    if (hexDigit(hex[i]) < 0) return false;
  }
  return true;
}

static_assert(sizeof(ORVO_ARCHIVE_DEFAULT_KEY_FILL) == 25 && isKeyText(ORVO_ARCHIVE_DEFAULT_KEY_FILL),
              "the default key fill is 24 hexadecimal digits");
static_assert(sizeof(ORVO_ARCHIVE_ALTERNATE_KEY) == 25 && isKeyText(ORVO_ARCHIVE_ALTERNATE_KEY),
              "the alternate key is 24 hexadecimal digits");
static_assert(ORVO_ARCHIVE_DEFAULT_KEY_MASK >= 0 && ORVO_ARCHIVE_DEFAULT_KEY_MASK <= 255);
static_assert(ORVO_ARCHIVE_DEFAULT_KEY_ROTATE >= 0 && ORVO_ARCHIVE_DEFAULT_KEY_ROTATE <= 7);

constexpr ArchiveKey kDefaultFill = parseKey(ORVO_ARCHIVE_DEFAULT_KEY_FILL);
constexpr ArchiveKey kAlternateKey = parseKey(ORVO_ARCHIVE_ALTERNATE_KEY);

// The default key's per-byte transformation: XOR with the mask, then rotate
// left by the rotation.
constexpr std::uint8_t transform(std::uint8_t b) {
  unsigned x = static_cast<unsigned>(b ^ ORVO_ARCHIVE_DEFAULT_KEY_MASK) & 0xFF;
  constexpr unsigned r = ORVO_ARCHIVE_DEFAULT_KEY_ROTATE;
  return static_cast<std::uint8_t>(((x << r) | (x >> ((8 - r) & 7))) & 0xFF);
}

}  // namespace

void MakeArchiveKey(const char* keyString, ArchiveKey& key) {
  if (keyString && *keyString) {
    std::size_t length = 0;
    while (keyString[length] != 0) ++length;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(keyString[i % length]);
  } else {
    key = kDefaultFill;
  }
  for (auto& b : key) b = transform(b);
}

const ArchiveKey& AlternateArchiveKey() { return kAlternateKey; }

// Scrambling runs over every byte an unpacked entry reads, so it must keep
// up with the file reads: the key is laid out as a pattern of whole key
// periods that is also a whole number of vector registers, and the inner loop
// is one fixed XOR of it, which the compiler vectorises (with wider registers
// where the machine has them).
__attribute__((target_clones("avx2", "default")))
void XorArchiveBytes(void* data, std::uint64_t size, std::uint64_t keyPosition, const ArchiveKey& key) {
  auto* p = static_cast<std::uint8_t*>(data);
  constexpr std::size_t kSpan = 96;
  std::uint8_t pattern[kSpan];
  std::size_t k = static_cast<std::size_t>(keyPosition % 12);
  for (std::size_t i = 0; i < kSpan; ++i) pattern[i] = key[(k + i) % 12];
  while (size >= kSpan) {
    for (std::size_t i = 0; i < kSpan; ++i) p[i] ^= pattern[i];
    p += kSpan;
    size -= kSpan;
  }
  for (std::size_t i = 0; i < size; ++i) p[i] ^= pattern[i];
}

std::uint64_t ReadUnscrambled(void* destination, std::uint64_t size, platform::PlainFile* file,
                              const ArchiveKey& key, std::uint64_t keyPosition) {
  if (keyPosition == kKeyAtFilePosition) keyPosition = static_cast<std::uint64_t>(platform::plainTell(file));
  std::uint64_t got = platform::plainReadBytes(destination, size, file);
  while (!platform::plainCheckReady(file)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  XorArchiveBytes(destination, got, keyPosition, key);
  return got;
}

}  // namespace orvo::archive
