#pragma once
// The body of a compressed X file ("tzip" text, "bzip" binary), inflated
// block by block as Assimp's X reader does it, so that the count walk reads
// the same bytes as the reader.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvo::sdl {

enum class XInflate {
  done,
  tooLarge,  // the reader would reserve more room than any model needs
  broken,    // a block the reader refuses itself
};

// Inflates the blocks that follow the 16-byte header of the file in `bytes`
// into `body`.
XInflate inflateXBody(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& body);

}  // namespace orvo::sdl
