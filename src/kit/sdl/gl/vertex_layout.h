#pragma once
// What the renderer's files share about GL: the shaders' attribute
// locations, how the stream buffers are laid out and bounded, and the
// scene's light. Only the renderer's own files include this.
#include <epoxy/gl.h>

#include <cstddef>

#include "kit/sdl/gl/shader_programs.h"

namespace orvo::sdl::vertex_layout {

// A very long 2D batch is drawn in parts, so that one frame of many shapes
// does not grow the stream without end.
inline constexpr std::size_t kFlushVertices = 1u << 18;
inline constexpr std::size_t kFlushInstances = 1u << 16;

// Vertex attribute locations, as the shaders declare them.
enum Attribute : GLuint {
  kPosition = 0, kNormal = 1, kTexCoord = 2, kStretchWeight = 3,
  kModel = 4,            // 4 columns: 4..7
  kNormalMatrix = 8,     // 3 columns: 8..10
  kStretch = 11, kDiffuse = 12, kSpecular = 13, kFlags = 14,
  // 2D
  k2dPosition = 0, k2dColor = 1, k2dTexCoord = 2, k2dFlags = 3, k2dSlot = 4,
  // ellipses
  kEllipsePosition = 0, kEllipseColor = 1, kEllipseCentre = 2, kEllipseRadii = 3, kEllipseRing = 4,
};

// From above and behind the viewer, a little from the left, in view space:
// every face turned to the camera gets some of it or the ambient term.
inline constexpr float kLightDirection[3] = {-0.35f, 1.0f, -0.8f};

// The programs that draw in picture coordinates.
inline constexpr Program k2dPrograms[] = {Program::Shape2D, Program::Shape2DMulti, Program::Image2D,
                                   Program::Image2DOpaque, Program::Ellipse2D};

inline void intAttribute(GLuint location, int components, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribIPointer(location, components, GL_INT, static_cast<GLsizei>(stride),
                         reinterpret_cast<const void*>(offset));
}

inline void floatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

inline void byteAttribute(GLuint location, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace orvo::sdl::vertex_layout
