#pragma once
// The archive key and the scrambling it drives. Every stored byte of an
// archive is XORed with a 12-byte key: a byte at key position P with key byte
// P mod 12.
#include <array>
#include <cstdint>

namespace orvo::platform {
struct PlainFile;
}

namespace orvo::archive {

using ArchiveKey = std::array<std::uint8_t, 12>;

// Writes the default key: the fill (or `keyString`, cut to 12 bytes or
// repeated until 12 are filled) with the fixed transformation applied to each
// byte. Both come from the build settings (see docs/archive-keys.md).
void MakeArchiveKey(const char* keyString, ArchiveKey& key);

// The second key, used as it is, that is tried when the default one does not
// reveal the magic.
const ArchiveKey& AlternateArchiveKey();

// XORs byte i of the range with key byte (keyPosition + i) mod 12. Applying it
// twice restores the bytes.
void XorArchiveBytes(void* data, std::uint64_t size, std::uint64_t keyPosition, const ArchiveKey& key);

inline constexpr std::uint64_t kKeyAtFilePosition = ~std::uint64_t{0};

// Reads `size` bytes at the file's position and unscrambles them at
// `keyPosition` (kKeyAtFilePosition: the file's position before the read).
// Returns the number of bytes read; only those are unscrambled.
std::uint64_t ReadUnscrambled(void* destination, std::uint64_t size, platform::PlainFile* file,
                              const ArchiveKey& key, std::uint64_t keyPosition);

}  // namespace orvo::archive
