#pragma once
// The renderer's table of shader programs, every one compiled and linked
// when the renderer starts, with the locations of their uniforms. Needs the
// kit's GL context current.
#include <array>

namespace orvo::sdl {

class ShaderLibrary;

// Shape2D serves every 2D batch of one texture; Image2D and Image2DOpaque
// serve the batches that need less of it (see Renderer::program2d).
enum class Program { Shape2D, Shape2DMulti, Image2D, Image2DOpaque, Ellipse2D, Scene3D, Count };
enum class Uniform {
  PictureSize, Image, Images, ViewProjection, View, LightDirection, PerSample, Count
};

class ShaderPrograms {
 public:
  // Builds every program from the library's sources; false (and nothing
  // kept) when one does not compile or link.
  bool build(const ShaderLibrary& library);
  void release();
  unsigned name(Program program) const { return names_[index(program)]; }
  // -1 when the program has no such uniform.
  int location(Program program, Uniform uniform) const {
    return locations_[index(program)][static_cast<int>(uniform)];
  }

 private:
  static int index(Program program) { return static_cast<int>(program); }
  static constexpr int kPrograms = static_cast<int>(Program::Count);
  static constexpr int kUniforms = static_cast<int>(Uniform::Count);
  std::array<unsigned, kPrograms> names_{};
  std::array<std::array<int, kUniforms>, kPrograms> locations_{};
};

}  // namespace orvo::sdl
