#pragma once
// The GLSL sources of the kit's shader programs, by file name, from the
// shader archive built into the program: an LZ-packed archive image that
// open() decodes and opens in memory, and close() closes and frees. The kit
// opens it when its renderer starts and closes it at shutdown.
#include <string>
#include <string_view>

#include "kit/file_access_memory.h"

namespace orvo::sdl {

class ShaderLibrary {
 public:
  ShaderLibrary() = default;
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  // false when the built-in image does not decode or open.
  bool open();
  void close();
  bool isOpen() const { return archive_.isOpen(); }
  // The source text of `fileName` ("shape2d.vert", ...); empty when the
  // library is closed or has no such file.
  std::string source(std::string_view fileName) const;

 private:
  MemoryArchive archive_;
};

}  // namespace orvo::sdl
