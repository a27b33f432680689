/*
 * Keeps each font's GL page textures in step with its glyph atlas. New pages, and pages whose size
 * changed, are uploaded whole; other pages get only their rows from dirtyTop to dirtyBottom.
 * Afterwards the atlas is marked uploaded. Releasing deletes the textures when a context is
 * current, and marks the atlas lost.
 */
#include "kit/sdl/gl/glyph_textures.h"

#include <epoxy/gl.h>

namespace orvo::sdl {
namespace {

// One coverage byte reads as white with that alpha; two bytes (edged
// glyphs) as the grey of the first with the alpha of the second. The 2D
// shader then multiplies by the text's colour.
void setFormat(int channels, GLenum& internal, GLenum& format) {
  internal = channels == 2 ? GL_RG8 : GL_R8;
  format = channels == 2 ? GL_RG : GL_RED;
  const GLint swizzle[4] = {channels == 2 ? GL_RED : GL_ONE, channels == 2 ? GL_RED : GL_ONE,
                            channels == 2 ? GL_RED : GL_ONE, channels == 2 ? GL_GREEN : GL_RED};
  // Swizzle is texture state, so it is set on the bound texture at every upload.
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

}  // namespace

bool glyphTexturesWillResize(const FontRecord& font) {
  // Pages without a texture yet are skipped, since only textures already made can back drawn
  // quads. The bound on textures.size() also leaves out pages added since the last upload.
  for (int i = 0; i < font.atlas.pageCount() && i < static_cast<int>(font.textures.size()); ++i) {
    const kit::AtlasPage& page = font.atlas.page(i);
    const GlyphPageTexture& texture = font.textures[static_cast<std::size_t>(i)];
    if (texture.name != 0 && (texture.width != page.width || texture.height != page.height)) {
      return true;
    }
  }
  return false;
}

void updateGlyphTextures(FontRecord& font, long& uploads) {
  kit::GlyphAtlas& atlas = font.atlas;
  // Nothing has changed since the last markUploaded, so no GL call is made.
  if (!atlas.dirty()) return;
  font.textures.resize(static_cast<std::size_t>(atlas.pageCount()));
  // Rows of one- or two-byte texels are not generally 4-byte aligned, hence an unpack alignment of
  // 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < atlas.pageCount(); ++i) {
    const kit::AtlasPage& page = atlas.page(i);
    GlyphPageTexture& texture = font.textures[static_cast<std::size_t>(i)];
    const bool whole = page.resized || texture.name == 0 || texture.width != page.width ||
                       texture.height != page.height;
    // When dirtyTop equals dirtyBottom, no rows were filled since the last upload.
    if (!whole && page.dirtyTop == page.dirtyBottom) continue;
    if (texture.name == 0) {
      GLuint name = 0;
      glGenTextures(1, &name);
      texture.name = name;
      glBindTexture(GL_TEXTURE_2D, name);
      // Filtering and edge clamping are set once, when the texture is made.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
      glBindTexture(GL_TEXTURE_2D, texture.name);
    }
    GLenum internal = GL_R8, format = GL_RED;
    setFormat(atlas.channels(), internal, format);
    const std::size_t rowBytes = static_cast<std::size_t>(page.width) * atlas.channels();
    if (whole) {
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), page.width, page.height, 0,
                   format, GL_UNSIGNED_BYTE, page.pixels.data());
      texture.width = page.width;
      texture.height = page.height;
    } else {
      // The upload covers rows dirtyTop up to, but not including, dirtyBottom. For example, width
      // 256 with 2 channels and dirtyTop 10 starts at byte 512 × 10 = 5120.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, page.width,
                      page.dirtyBottom - page.dirtyTop, format, GL_UNSIGNED_BYTE,
                      page.pixels.data() + rowBytes * static_cast<std::size_t>(page.dirtyTop));
    }
    ++uploads;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.markUploaded();
}

void GlyphTextures::releaseGpu(bool contextCurrent) {
  fonts_.forEach([contextCurrent](FontRecord& font) {
    for (GlyphPageTexture& texture : font.textures) {
      // Without a current context, names are only dropped.
      if (texture.name != 0 && contextCurrent) {
        const GLuint name = texture.name;
        glDeleteTextures(1, &name);
      }
    }
    // With the list emptied, every page lacks a texture, so the next update uploads each page
    // whole.
    font.textures.clear();
    font.atlas.markLost();
  });
}

}  // namespace orvo::sdl
