#pragma once
// Uncompressed 24-bit BMP files of screen pictures.
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvo::sdl {

// The bytes of a BMP file for a picture of width x height pixels given as RGB
// triples, top row first: a 14-byte file header, a 40-byte information header
// and the rows bottom row first, blue-green-red, each padded with zeros to a
// multiple of 4 bytes. Empty when the size is not positive or `rgbTopDown`
// holds fewer than width * height * 3 bytes.
std::vector<std::uint8_t> encodeBmp24(int width, int height,
                                      const std::vector<std::uint8_t>& rgbTopDown);

// Writes `bytes` to the script-named file, replacing any file of that name
// only once every byte is written. False, with any previous file kept, when
// it cannot be written whole.
bool writeWholeFile(std::string_view sjisName, const std::vector<std::uint8_t>& bytes);

}  // namespace orvo::sdl
