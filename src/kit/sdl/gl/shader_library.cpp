#include "kit/sdl/gl/shader_library.h"

// Written by orvo_embed at build time from the output of
// "orvo_archive_pack --memory-image".
extern "C" {
extern const unsigned char orvo_shader_archive[];
extern const unsigned long orvo_shader_archive_size;
}

namespace orvo::sdl {

bool ShaderLibrary::open() { return archive_.open(orvo_shader_archive, orvo_shader_archive_size); }

void ShaderLibrary::close() { archive_.close(); }

std::string ShaderLibrary::source(std::string_view fileName) const { return archive_.entry(fileName); }

}  // namespace orvo::sdl
