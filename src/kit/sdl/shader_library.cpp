#include "kit/sdl/shader_library.h"

#include <iterator>

// Written by orvo_embed at build time from shaders/.
extern "C" {
extern const unsigned char orvo_shader_shape2d_vert[];
extern const unsigned long orvo_shader_shape2d_vert_size;
extern const unsigned char orvo_shader_shape2d_frag[];
extern const unsigned long orvo_shader_shape2d_frag_size;
extern const unsigned char orvo_shader_scene3d_vert[];
extern const unsigned long orvo_shader_scene3d_vert_size;
extern const unsigned char orvo_shader_scene3d_frag[];
extern const unsigned long orvo_shader_scene3d_frag_size;
}

namespace orvo::sdl {
namespace {

struct EmbeddedFile {
  std::string_view name;
  const unsigned char* bytes;
  const unsigned long* size;
};

const EmbeddedFile kFiles[] = {
    {"shape2d.vert", orvo_shader_shape2d_vert, &orvo_shader_shape2d_vert_size},
    {"shape2d.frag", orvo_shader_shape2d_frag, &orvo_shader_shape2d_frag_size},
    {"scene3d.vert", orvo_shader_scene3d_vert, &orvo_shader_scene3d_vert_size},
    {"scene3d.frag", orvo_shader_scene3d_frag, &orvo_shader_scene3d_frag_size},
};

}  // namespace

bool ShaderLibrary::open() {
  open_ = true;
  return true;
}

void ShaderLibrary::close() { open_ = false; }

std::string ShaderLibrary::source(std::string_view fileName) const {
  if (!open_) return {};
  for (const EmbeddedFile& file : kFiles) {
    if (file.name == fileName) {
      return std::string(reinterpret_cast<const char*>(file.bytes), *file.size);
    }
  }
  return {};
}

}  // namespace orvo::sdl
