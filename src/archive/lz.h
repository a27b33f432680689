#pragma once
// The LZ coding of packed archive entries (and of the kit's built-in data).
//
// Packed form, little-endian: u32 decodedSize, u32 packedTotal (these 9
// header bytes included), u8 escape, then tokens until packedTotal is used:
//   b (b != escape)          the byte b
//   escape, escape           the byte escape
//   escape, c (c != escape)  a back-reference; c' = c - 1 when c > escape,
//                            else c. Length (c' >> 3) + 4, and when c' & 4 an
//                            extra byte b follows: length ((c' >> 3) | b << 5) + 4.
//                            Distance by c' & 3, read after the length byte:
//                            0 u8 + 1, 1 u16 + 1, 2 u24 + 1, 3 no bytes: the
//                            previous back-reference's distance + 1 (1 at first).
#include <cstddef>
#include <cstdint>

namespace orvo::archive {

inline constexpr std::size_t kLzHeaderSize = 9;

// Decodes `packed` (of which `available` bytes may be read) into
// `destination`, which must hold decodedSize bytes. Returns decodedSize; with
// a null destination only reads it from the header. Returns -1 for damaged
// data: a header shorter than 9 bytes or a packedTotal outside 9..available,
// a token that runs past the body, output that would pass decodedSize or a
// body that ends before it, or a distance reaching before the output's start.
// Nothing is ever written past decodedSize nor read outside the packed data.
std::int64_t DecodeLz(const void* packed, std::size_t available, void* destination);

}  // namespace orvo::archive
