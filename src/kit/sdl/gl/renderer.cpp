// The renderer's life: its programs and buffers made on first use, let go
// at shutdown, and the recorded commands dropped at a clear.
#include "kit/sdl/gl/renderer.h"

#include <epoxy/gl.h>

#include "kit/sdl/gl/vertex_layout.h"

namespace orvo::sdl {

using namespace vertex_layout;

bool Renderer::ready() {
  // Once built, the renderer stays ready. After a failure it does not try again until releaseGpu,
  // with a context current, clears failed_.
  if (made_) return true;
  if (failed_) return false;
  // Set first, so any return below leaves the renderer marked failed.
  failed_ = true;  // until everything below is made
  if (!library_.open() || !programs_.build(library_)) {
    // Closing also undoes a library that opened before the build failed.
    library_.close();
    return false;
  }

  // The texture units the 2D programs sample never change.
  static constexpr GLint kUnits[kTextureUnits] = {0, 1, 2, 3, 4, 5, 6, 7};
  for (Program program : k2dPrograms) {
    glUseProgram(programs_.name(program));
    glUniform1i(programs_.location(program, Uniform::Image), 0);
    // Array element n of Images samples unit n, the same units that GlStateCache binds textures
    // to.
    glUniform1iv(programs_.location(program, Uniform::Images), kTextureUnits, kUnits);
  }
  glUseProgram(0);

  // A 1×1 texture of opaque white with nearest filtering.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  makeStreams();
  // Sample shading is core from GL 4.0 (epoxy reports 40) or comes with GL_ARB_sample_shading.
  sampleShading_ = epoxy_gl_version() >= 40 || epoxy_has_gl_extension("GL_ARB_sample_shading");
  made_ = true;
  failed_ = false;
  // Programs, textures and buffers were bound here outside the cache, so the next apply sets
  // everything.
  cache_.forget();
  return true;
}

// The buffers that each flush fills anew, and the vertex arrays that read
// the 2D and ellipse ones.
void Renderer::makeStreams() {
  glGenVertexArrays(1, &vertexArray2d_);
  glGenBuffers(1, &buffer2d_);
  glGenBuffers(1, &indexBuffer2d_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vertexArray2d_);
  // The element buffer binding belongs to the vertex array's state, so it is bound while that
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer2d_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer2d_);
  constexpr std::size_t stride = sizeof(Vertex2D);
  floatAttribute(k2dPosition, 2, stride, offsetof(Vertex2D, x));
  byteAttribute(k2dColor, stride, offsetof(Vertex2D, r));
  floatAttribute(k2dTexCoord, 2, stride, offsetof(Vertex2D, u));
  // Flags go through as unnormalised bytes read as float. The slot uses the integer pointer, so
  // the shader gets an integer index.
  glEnableVertexAttribArray(k2dFlags);
  glVertexAttribPointer(k2dFlags, 1, GL_UNSIGNED_BYTE, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, flags)));
  glEnableVertexAttribArray(k2dSlot);
  glVertexAttribIPointer(k2dSlot, 1, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                         reinterpret_cast<const void*>(offsetof(Vertex2D, slot)));

  glGenVertexArrays(1, &vertexArrayEllipses_);
  glGenBuffers(1, &bufferEllipses_);
  glBindVertexArray(vertexArrayEllipses_);
  glBindBuffer(GL_ARRAY_BUFFER, bufferEllipses_);
  constexpr std::size_t ellipseStride = sizeof(EllipseVertex);
  floatAttribute(kEllipsePosition, 2, ellipseStride, offsetof(EllipseVertex, x));
  byteAttribute(kEllipseColor, ellipseStride, offsetof(EllipseVertex, r));
  // Centre, radii and ring go through the integer helper.
  intAttribute(kEllipseCentre, 2, ellipseStride, offsetof(EllipseVertex, centreX));
  intAttribute(kEllipseRadii, 2, ellipseStride, offsetof(EllipseVertex, radiusX));
  intAttribute(kEllipseRing, 1, ellipseStride, offsetof(EllipseVertex, ring));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::releaseGpu(bool contextCurrent) {
  // Cleared whether or not a context is current.
  multisampled_ = false;
  // Without a context, only the recorded commands are dropped. The names, made_ and failed_ are
  // kept.
  if (contextCurrent) {
    for (GpuMesh& mesh : meshes_) {
      // Slots not in use hold no GL objects.
      if (!mesh.used) continue;
      glDeleteVertexArrays(1, &mesh.vertexArray);
      glDeleteBuffers(1, &mesh.vertexBuffer);
      glDeleteBuffers(1, &mesh.indexBuffer);
    }
    meshes_.clear();
    freeSlots_.clear();
    for (unsigned* array : {&vertexArray2d_, &vertexArrayEllipses_}) {
      if (*array) glDeleteVertexArrays(1, array);
      *array = 0;
    }
    for (unsigned* buffer : {&buffer2d_, &indexBuffer2d_, &bufferEllipses_}) {
      if (*buffer) glDeleteBuffers(1, buffer);
      *buffer = 0;
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    instanceBuffer_ = white_ = 0;
    programs_.release();
    library_.close();
    // Clearing both flags lets the next ready() build everything anew.
    made_ = failed_ = ellipsesPerSample_ = false;
  }
  discard();
}


// Called at a clear and from releaseGpu. It empties every recorded list but keeps programs and
// buffers.
void Renderer::discard() {
  commands_.clear();
  vertices2d_.clear();
  indices2d_.clear();
  ellipses_.clear();
  instances_.clear();
  views_.clear();
  open2d_ = false;
  currentView_ = -1;
}

}  // namespace orvo::sdl
