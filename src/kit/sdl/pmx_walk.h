#pragma once
// A structural walk over a PMX model (versions 2.0 and 2.1) before Assimp
// reads it. Assimp's PMX reader makes every element that a section declares
// before it reads one, so a count far beyond what the file holds would have
// it build hundreds of millions of empty elements: minutes of work and tens
// of gigabytes. The walk steps over every element without building any, in
// time proportional to the file, and says whether every section fits.
#include <cstddef>
#include <cstdint>

namespace orvo::sdl {

// True when `bytes` start with the PMX signature.
bool looksLikePmx(const std::uint8_t* bytes, std::size_t size);

// True when every count, text and index size of the PMX model in `bytes`
// stays inside the file.
bool pmxSectionsFit(const std::uint8_t* bytes, std::size_t size);

}  // namespace orvo::sdl
