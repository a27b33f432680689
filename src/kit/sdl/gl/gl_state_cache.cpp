/*
 * Applies a draw's GL state with GL calls only for the parts that differ from the state last
 * applied. After forget(), it sets every part.
 */
#include "kit/sdl/gl/gl_state_cache.h"

#include <epoxy/gl.h>

namespace orvo::sdl {
namespace {

// Marks a unit whose contents are not known, so the next draw that uses it rebinds.
constexpr unsigned kUnknownTexture = ~0u;  // no texture has this name

}  // namespace

void GlStateCache::apply(const DrawState& wanted) {
  const bool all = !known_;
  if (all || wanted.blend != current_.blend) applyBlendMode(wanted.blend);
  if (all || wanted.depthTest != current_.depthTest) {
    if (wanted.depthTest) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
  }
  if (all || wanted.depthWrite != current_.depthWrite) {
    glDepthMask(wanted.depthWrite ? GL_TRUE : GL_FALSE);
  }
  if (all || wanted.program != current_.program) glUseProgram(wanted.program);
  for (int unit = 0; unit < wanted.textureCount; ++unit) {
    if (all || wanted.textures[unit] != current_.textures[unit]) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, wanted.textures[unit]);
    }
  }
  // Units past the count keep what they hold: nothing samples them.
  const std::array<unsigned, kTextureUnits> held = current_.textures;
  if (all || wanted.vertexArray != current_.vertexArray) glBindVertexArray(wanted.vertexArray);
  // Copying wanted overwrites the unused units with wanted's entries, so the loop below puts back
  // what they really hold.
  current_ = wanted;
  for (int unit = wanted.textureCount; unit < kTextureUnits; ++unit) {
    // After a full apply, the units this draw did not set may hold anything, so they are marked
    // unknown. Otherwise they keep what was last bound.
    current_.textures[unit] = all ? kUnknownTexture : held[unit];
  }
  known_ = true;
}

}  // namespace orvo::sdl
