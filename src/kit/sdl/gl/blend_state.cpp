/*
 * Translates a blend mode into GL's blend switch, equations and factors. The colour and alpha
 * channels are set separately.
 */
#include "kit/sdl/gl/blend_state.h"

#include <epoxy/gl.h>

namespace orvo::sdl {

// Alpha never reaches the picture: the window's alpha stays as cleared.
void applyBlendMode(BlendMode mode) {
  switch (mode) {
    case BlendMode::Alpha:
    // Inverted alpha uses exactly the GL state of plain alpha.
    case BlendMode::InvertedAlpha:
      glEnable(GL_BLEND);
      glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Subtractive:  // picture minus colour
      glEnable(GL_BLEND);
      // Reverse subtract gives destination minus source times alpha for colour, while alpha keeps
      // the plain add.
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:  // picture * (colour * amount + 1 - amount)
      glEnable(GL_BLEND);
      glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
      // Colour becomes destination × source + destination × (1 − alpha). For example, picture 0.8,
      // colour 0.5 and alpha 1 give 0.8 × 0.5 + 0 = 0.4.
      glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      break;
    case BlendMode::None:
      glDisable(GL_BLEND);
      break;
  }
}

}  // namespace orvo::sdl
