#pragma once
// The GL state that draw commands set, remembered so that a flush changes
// only what differs from the command before. Anything outside the renderer
// may touch GL between flushes (texture uploads, clears), so a flush starts
// with forget().
#include <array>

#include "kit/sdl/gl/blend_state.h"

namespace orvo::sdl {

// How many textures one 2D draw may sample (units 0 up); the shader picks
// one per vertex.
constexpr int kTextureUnits = 8;

struct DrawState {
  BlendMode blend = BlendMode::None;
  bool depthTest = false;
  bool depthWrite = false;
  unsigned program = 0;
  unsigned vertexArray = 0;
  std::array<unsigned, kTextureUnits> textures{};  // on units 0 up; 0 after the last
  int textureCount = 0;
};

class GlStateCache {
 public:
  void forget() { known_ = false; }
  void apply(const DrawState& wanted);

 private:
  bool known_ = false;
  DrawState current_;
};

}  // namespace orvo::sdl
