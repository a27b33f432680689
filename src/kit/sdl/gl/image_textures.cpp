/*
 * Makes and caches each image's GL texture. The record keeps the filter last set, so a draw with
 * the same sampling makes no GL call. Releasing deletes the textures and resets those record
 * fields.
 */
#include "kit/sdl/gl/image_textures.h"

#include <epoxy/gl.h>

namespace orvo::sdl {

unsigned imageTexture(ImageRecord& record, int sampling) {
  const GLint filter = sampling == 1 ? GL_LINEAR : GL_NEAREST;
  if (record.texture == 0) {
    // A record whose pixels are not exactly width × height × 4 bytes gets no texture; for example,
    // a 2 × 3 image needs 24 bytes.
    if (record.width <= 0 || record.height <= 0 ||
        record.rgba.size() != static_cast<std::size_t>(record.width) * record.height * 4) {
      return 0;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (record.width > maxSize || record.height > maxSize) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows top first: texture row 0 is the image's top row, so v = 0 is the
    // top edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, record.width, record.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, record.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    record.texture = texture;
    // -1 matches no filter, so the filter is set just below.
    record.textureSampling = -1;
  } else if (record.textureSampling == filter) {
    return record.texture;  // the common case: no GL call per draw
  } else {
    glBindTexture(GL_TEXTURE_2D, record.texture);
  }
  if (record.textureSampling != filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    record.textureSampling = filter;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return record.texture;
}

void ImageTextures::releaseGpu(bool contextCurrent) {
  images_.forEach([contextCurrent](ImageRecord& record) {
    if (record.texture != 0 && contextCurrent) {
      const GLuint texture = record.texture;
      glDeleteTextures(1, &texture);
    }
    // Zeroing the name makes the next imageTexture build the texture again from rgba.
    record.texture = 0;
    record.textureSampling = -1;
  });
}

}  // namespace orvo::sdl
