/*
 * Brings GL's blend, depth, program, texture and vertex-array settings to a wanted DrawState,
 * calling GL only for the settings that differ from the last state applied.
 */
#include "kit/sdl/gl_state_cache.h"

#include <epoxy/gl.h>

namespace orvo::sdl {

void GlStateCache::apply(const DrawState& wanted) {
  // Before the first apply nothing is known of GL's state, so every setting is sent once.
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
  if (all || wanted.texture != current_.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, wanted.texture);
  }
  if (all || wanted.vertexArray != current_.vertexArray) glBindVertexArray(wanted.vertexArray);
  // A change made to GL outside apply is not seen here.
  current_ = wanted;
  known_ = true;
}

}  // namespace orvo::sdl
