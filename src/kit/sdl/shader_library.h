#pragma once
// The GLSL sources of the kit's shader programs, by file name. The kit opens
// the library when its renderer starts and closes it when the renderer is
// released.
#include <string>
#include <string_view>

namespace orvo::sdl {

class ShaderLibrary {
 public:
  ShaderLibrary() = default;
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;
  ~ShaderLibrary() { close(); }

  // false when the sources cannot be reached.
  bool open();
  void close();
  // The source text of `fileName` ("shape2d.vert", ...); empty when the
  // library is closed or has no such file.
  std::string source(std::string_view fileName) const;

 private:
  bool open_ = false;
};

}  // namespace orvo::sdl
