#pragma once
// The GLSL sources of the kit's shader programs, by file name, from the
// shader archive built into the program: an LZ-packed archive image that
// open() decodes and opens in memory, and close() closes and frees. The kit
// opens it when its renderer starts and closes it at shutdown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvo::archive {
struct ArchiveState;
}

namespace orvo::sdl {

class ShaderLibrary {
 public:
  ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;
  ~ShaderLibrary();

  // false when the built-in image does not decode or open.
  bool open();
  void close();
  bool isOpen() const { return open_; }
  // The source text of `fileName` ("shape2d.vert", ...); empty when the
  // library is closed or has no such file.
  std::string source(std::string_view fileName) const;

 private:
  std::unique_ptr<archive::ArchiveState> state_;
  std::unique_ptr<std::uint8_t[]> image_;
  std::uint64_t imageSize_ = 0;
  bool open_ = false;
};

}  // namespace orvo::sdl
