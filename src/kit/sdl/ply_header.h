#pragma once
// A check of a PLY model's header before Assimp reads it. Assimp sizes its
// arrays by the element counts the header declares before it reads one
// element, so "element vertex 4000000000" would have it ask for tens of
// gigabytes. Every element takes some bytes in the file; the counts must
// fit in the bytes that follow the header.
#include <cstddef>
#include <cstdint>

namespace orvo::sdl {

// True when `bytes` start with the PLY signature line.
bool looksLikePly(const std::uint8_t* bytes, std::size_t size);

// True when the header at the start of `bytes` (all of it, up to and with
// its "end_header" line) declares no more elements than the rest of a file
// of `fileSize` bytes can hold; false for a header without its end.
bool plyCountsFit(const std::uint8_t* bytes, std::size_t size, std::uint64_t fileSize);

}  // namespace orvo::sdl
