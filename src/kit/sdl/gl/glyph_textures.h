#pragma once
// GL textures of the fonts' glyph atlases: the one place where glyph texels
// meet GL. A page's texture is made when it is first drawn and then gets
// only the rows that new glyphs filled; text whose glyphs are all placed
// uploads nothing. Needs the kit's context current.
#include "kit/sdl/gl/gpu_resources.h"
#include "kit/sdl/resources/fonts.h"

namespace orvo::sdl {

// Whether bringing the font's textures up to date changes the size of a
// texture that drawn quads already use (their texture coordinates would
// then be wrong: draw them first).
bool glyphTexturesWillResize(const FontRecord& font);

// Uploads what the atlas gained since the last call; counts each upload in
// `uploads`.
void updateGlyphTextures(FontRecord& font, long& uploads);

// The textures of every font, as one owner of the kit's GL objects.
class GlyphTextures final : public GpuResource {
 public:
  explicit GlyphTextures(FontTable& fonts) : fonts_(fonts) {}
  // Deletes every font's textures. The atlases keep their texels, so a
  // restarted kit uploads them again.
  void releaseGpu(bool contextCurrent) override;

 private:
  FontTable& fonts_;
};

}  // namespace orvo::sdl
