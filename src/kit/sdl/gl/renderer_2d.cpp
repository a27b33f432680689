// 2D draws: room in the frame's stream for exactly a draw's vertices, their
// texture slots and indices, and the commands that share one GL draw.
#include "kit/sdl/gl/renderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include "kit/sdl/gl/vertex_layout.h"

namespace orvo::sdl {

using namespace vertex_layout;

std::span<Vertex2D> Renderer::triangles2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                          std::size_t triangles) {
  return room2d(mode, texture, pen, triangles * 3, false);
}

std::span<Vertex2D> Renderer::quads2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                      std::size_t quads) {
  return room2d(mode, texture, pen, quads * 4, true);
}

std::span<Vertex2D> Renderer::room2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                     std::size_t vertices, bool quads) {
  if (vertices == 0) return {};
  if (vertices2d_.size() >= kFlushVertices) flush();
  texture = texture != 0 ? texture : white_;
  Vertex2D stamped = pen;
  stamped.slot = slotFor(mode, texture);
  // Shapes sample white, where the image flags make no difference.
  if (texture != white_) {
    Command& open = commands_.back();
    open.someFlags |= pen.flags;
    open.everyFlags &= pen.flags;
  }
  const std::size_t first = vertices2d_.size();
  // push_back's inlined path: a draw asks for a handful of vertices, where
  // resize's out-of-line fill costs more than the copies.
  for (std::size_t i = 0; i < vertices; ++i) vertices2d_.push_back(stamped);
  appendIndices(first, vertices, quads);
  return {vertices2d_.data() + first, vertices};
}

std::uint8_t Renderer::slotFor(BlendMode mode, unsigned texture) {
  // The open batch takes the texture when it holds it already or has a unit
  // free.
  if (open2d_ && commands_.back().kind == CommandKind::Triangles2D &&
      commands_.back().state.blend == mode) {
    DrawState& open = commands_.back().state;
    int slot = 0;
    while (slot < open.textureCount && open.textures[slot] != texture) ++slot;
    if (slot < kTextureUnits) {
      if (slot == open.textureCount) open.textures[open.textureCount++] = texture;
      return static_cast<std::uint8_t>(slot);
    }
  }
  DrawState state;
  state.blend = mode;
  state.program = programs_.name(Program::Shape2D);
  state.vertexArray = vertexArray2d_;
  state.textures[0] = texture;
  state.textureCount = 1;
  open2d(CommandKind::Triangles2D, state, indices2d_.size());
  commands_.back().firstVertex = vertices2d_.size();
  return 0;
}

// Quads share two corners between their triangles, so the rasteriser shades
// four vertices per picture rather than six.
void Renderer::appendIndices(std::size_t first, std::size_t count, bool quads) {
  const auto base = static_cast<std::uint32_t>(first);
  if (!quads) {
    for (std::uint32_t i = 0; i < count; ++i) indices2d_.push_back(base + i);
    return;
  }
  for (std::uint32_t corner = 0; corner + 4 <= count; corner += 4) {
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices2d_.push_back(base + corner + i);
  }
}

std::span<EllipseVertex> Renderer::ellipses2d(BlendMode mode, std::size_t quads) {
  if (quads == 0) return {};
  if (ellipses_.size() >= kFlushVertices) flush();
  DrawState state;
  state.blend = mode;
  state.program = programs_.name(Program::Ellipse2D);
  state.vertexArray = vertexArrayEllipses_;
  open2d(CommandKind::Ellipses2D, state, ellipses_.size());
  const std::size_t first = ellipses_.size();
  ellipses_.resize(first + quads * 6);
  return {ellipses_.data() + first, quads * 6};
}

void Renderer::open2d(CommandKind kind, const DrawState& state, std::size_t size) {
  if (kind != CommandKind::Triangles2D && open2d_ && commands_.back().kind == kind &&
      std::memcmp(&commands_.back().state, &state, sizeof state) == 0) {
    return;
  }
  closeOpen2d();
  Command command;
  command.kind = kind;
  command.state = state;
  command.first = size;
  commands_.push_back(command);
  open2d_ = true;
}

void Renderer::closeOpen2d() {
  if (!open2d_) return;
  Command& last = commands_.back();
  const std::size_t size =
      last.kind == CommandKind::Ellipses2D ? ellipses_.size() : indices2d_.size();
  last.count = size - last.first;
  last.endVertex = vertices2d_.size();
  open2d_ = false;
}

}  // namespace orvo::sdl
