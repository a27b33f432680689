/*
 * Records 2D shape batches, ellipse quads and instanced 3D mesh draws into CPU-side lists, then
 * sends them to OpenGL in one flush. Calls append vertices, indices or instances and either extend
 * the last Command or push a new one; closeOpen2d seals the open 2D command's count before
 * anything else is recorded or replayed. flush uploads the lists into stream buffers, sets
 * per-frame uniforms, replays the commands in recorded order through cache_, puts GL back to a
 * fixed resting state and clears the lists. Meshes live in reusable slots, and handles stay valid
 * only while their slot's generation matches.
 */
#include "kit/sdl/renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace orvo::sdl {
namespace {

// A very long 2D batch is drawn in parts, so that one frame of many shapes
// does not grow the stream without end.
constexpr std::size_t kFlushVertices = 1u << 18;
// Checked before appending, so a list can pass its limit by one call's worth before the next call
// flushes.
constexpr std::size_t kFlushInstances = 1u << 16;

// Vertex attribute locations, as the shaders declare them.
enum Attribute : GLuint {
  // The 3D, 2D and ellipse locations overlap because each set belongs to its own program and
  // vertex array.
  kPosition = 0, kNormal = 1, kTexCoord = 2, kStretchWeight = 3,
  // A mat4 attribute takes one location per column, so the model matrix uses four consecutive
  // locations and the normal matrix three.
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
constexpr float kLightDirection[3] = {-0.35f, 1.0f, -0.8f};

// The programs that draw in picture coordinates.
constexpr Program k2dPrograms[] = {Program::Shape2D, Program::Shape2DMulti, Program::Image2D,
                                   Program::Image2DOpaque, Program::Ellipse2D};

void intAttribute(GLuint location, int components, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribIPointer(location, components, GL_INT, static_cast<GLsizei>(stride),
                         reinterpret_cast<const void*>(offset));
}

void floatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

void byteAttribute(GLuint location, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

// Builds the GL objects lazily on the first call. A failure is remembered and every later call
// returns false at once, until releaseGpu with a current context clears the flags.
bool Renderer::ready() {
  if (made_) return true;
  if (failed_) return false;
  // Left true if any step below returns early, so a partial build is not retried on every call.
  failed_ = true;  // until everything below is made
  if (!library_.open() || !programs_.build(library_)) {
    library_.close();
    return false;
  }

  // The texture units the 2D programs sample never change.
  static constexpr GLint kUnits[kTextureUnits] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Sampler uniforms are per-program state, so this setup runs once per build rather than per
  // flush. Element i of Images samples texture unit i.
  for (Program program : k2dPrograms) {
    glUseProgram(programs_.name(program));
    glUniform1i(programs_.location(program, Uniform::Image), 0);
    glUniform1iv(programs_.location(program, Uniform::Images), kTextureUnits, kUnits);
  }
  glUseProgram(0);

  // A 1x1 opaque white texture stands in wherever a caller passes texture 0, so untextured shapes
  // and meshes run the same shaders as textured ones.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  makeStreams();
  // epoxy reports the version times ten, so 40 means GL 4.0, where sample shading is core.
  sampleShading_ = epoxy_gl_version() >= 40 || epoxy_has_gl_extension("GL_ARB_sample_shading");
  made_ = true;
  failed_ = false;
  // The bindings made above differ from what cache_ last applied, so it is told to forget its
  // record.
  cache_.forget();
  return true;
}

// The buffers that each flush fills anew, and the vertex arrays that read
// the 2D and ellipse ones.
void Renderer::makeStreams() {
  // The index buffer is bound while the 2D vertex array is bound, so the array records it as its
  // element buffer. upload relies on this.
  glGenVertexArrays(1, &vertexArray2d_);
  glGenBuffers(1, &buffer2d_);
  glGenBuffers(1, &indexBuffer2d_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vertexArray2d_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer2d_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer2d_);
  constexpr std::size_t stride = sizeof(Vertex2D);
  floatAttribute(k2dPosition, 2, stride, offsetof(Vertex2D, x));
  byteAttribute(k2dColor, stride, offsetof(Vertex2D, r));
  floatAttribute(k2dTexCoord, 2, stride, offsetof(Vertex2D, u));
  // Flags are read as plain unconverted floats holding 0..255, while slot uses the integer path so
  // the shader can index the sampler array with it.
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
  intAttribute(kEllipseCentre, 2, ellipseStride, offsetof(EllipseVertex, centreX));
  intAttribute(kEllipseRadii, 2, ellipseStride, offsetof(EllipseVertex, radiusX));
  intAttribute(kEllipseRing, 1, ellipseStride, offsetof(EllipseVertex, ring));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Without a current context, only the recorded work and the multisample flag are dropped, and GL
// names are kept.
void Renderer::releaseGpu(bool contextCurrent) {
  multisampled_ = false;
  if (contextCurrent) {
    for (GpuMesh& mesh : meshes_) {
      if (!mesh.used) continue;
      glDeleteVertexArrays(1, &mesh.vertexArray);
      glDeleteBuffers(1, &mesh.vertexBuffer);
      glDeleteBuffers(1, &mesh.indexBuffer);
    }
    meshes_.clear();
    // Raising the generation makes every handle issued so far fail find, even after new meshes
    // fill the same slots.
    ++generation_;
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
    // The programs are rebuilt next time, so the remembered PerSample uniform value no longer
    // holds.
    made_ = failed_ = ellipsesPerSample_ = false;
  }
  discard();
}

std::span<Vertex2D> Renderer::triangles2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                          std::size_t triangles) {
  // Example: 5 triangles ask for 15 vertices and get 15 sequential indices.
  return room2d(mode, texture, pen, triangles * 3, false);
}

std::span<Vertex2D> Renderer::quads2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                      std::size_t quads) {
  // Example: 2 quads ask for 8 vertices; appendIndices writes 12 indices, six per quad.
  return room2d(mode, texture, pen, quads * 4, true);
}

std::span<Vertex2D> Renderer::room2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                     std::size_t vertices, bool quads) {
  // An empty request returns an empty span without opening a batch or taking a texture unit.
  if (vertices == 0) return {};
  if (vertices2d_.size() >= kFlushVertices) flush();
  // slotFor runs before the flag update because it may push a new command, and commands_.back()
  // must be the batch that holds this texture.
  texture = texture != 0 ? texture : white_;
  Vertex2D stamped = pen;
  stamped.slot = slotFor(mode, texture);
  // Shapes sample white, where the image flags make no difference.
  if (texture != white_) {
    // someFlags collects any flag seen and everyFlags keeps only flags common to all; program2d
    // chooses the batch's program from the two.
    Command& open = commands_.back();
    open.someFlags |= pen.flags;
    open.everyFlags &= pen.flags;
  }
  const std::size_t first = vertices2d_.size();
  // Every new vertex starts as a copy of the pen with its slot filled in. The caller overwrites
  // what differs through the returned span.
  vertices2d_.resize(first + vertices, stamped);
  appendIndices(first, vertices, quads);
  return {vertices2d_.data() + first, vertices};
}

// Reuse needs an open 2D triangle batch with the same blend mode. The scan either finds the
// texture already bound or stops at textureCount.
std::uint8_t Renderer::slotFor(BlendMode mode, unsigned texture) {
  // The open batch takes the texture when it holds it already or has a unit
  // free.
  if (open2d_ && commands_.back().kind == CommandKind::Triangles2D &&
      commands_.back().state.blend == mode) {
    DrawState& open = commands_.back().state;
    int slot = 0;
    while (slot < open.textureCount && open.textures[slot] != texture) ++slot;
    // Example: the open batch holds {white, A} and B arrives, so slot is 2 and B is appended as
    // the third texture. When all units are taken and the texture is absent, slot equals
    // kTextureUnits and a new batch starts.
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
  // open2d never merges triangle batches, so this always pushes a command that starts at the
  // current index and vertex ends.
  open2d(CommandKind::Triangles2D, state, indices2d_.size());
  commands_.back().firstVertex = vertices2d_.size();
  return 0;
}

// Quads share two corners between their triangles, so the rasteriser shades
// four vertices per picture rather than six.
void Renderer::appendIndices(std::size_t first, std::size_t count, bool quads) {
  // Indices are absolute positions in vertices2d_, so one index buffer serves every 2D batch of
  // the flush.
  const std::size_t start = indices2d_.size();
  indices2d_.resize(start + (quads ? count / 4 * 6 : count));
  std::uint32_t* out = indices2d_.data() + start;
  const auto base = static_cast<std::uint32_t>(first);
  if (!quads) {
    for (std::uint32_t i = 0; i < count; ++i) out[i] = base + i;
    return;
  }
  // Example: first = 8 and one quad give 8,9,10 and 8,10,11, the triangles on either side of the
  // 8-10 diagonal.
  for (std::uint32_t corner = 0; corner + 4 <= count; corner += 4) {
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) *out++ = base + corner + i;
  }
}

// Each quad is two unindexed triangles, six vertices, drawn later with glDrawArrays.
std::span<EllipseVertex> Renderer::ellipses2d(BlendMode mode, std::size_t quads) {
  if (quads == 0) return {};
  if (ellipses_.size() >= kFlushVertices) flush();
  DrawState state;
  state.blend = mode;
  state.program = programs_.name(Program::Ellipse2D);
  state.vertexArray = vertexArrayEllipses_;
  // Consecutive ellipse calls with byte-identical state extend the same command, so many ellipses
  // become one draw.
  open2d(CommandKind::Ellipses2D, state, ellipses_.size());
  const std::size_t first = ellipses_.size();
  ellipses_.resize(first + quads * 6);
  return {ellipses_.data() + first, quads * 6};
}

// size is where the new command's range starts: an index count for triangle batches, a vertex
// count for ellipses.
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
  // count runs from the command's start to the list's current end, which is why the command must
  // be closed before anything else is appended to it.
  last.count = size - last.first;
  // endVertex is one past the last 2D vertex the batch can reference, and serves as the range
  // bound in drawTriangles2d.
  last.endVertex = vertices2d_.size();
  open2d_ = false;
}

MeshHandle Renderer::createMesh(std::span<const MeshVertex> vertices,
                                std::span<const std::uint32_t> triangles,
                                std::span<const std::uint32_t> lines) {
  // A failure returns a default handle. Index counts must be whole triangles and whole lines.
  if (!ready() || vertices.empty() || triangles.size() % 3 != 0 || lines.size() % 2 != 0) {
    return {};
  }
  for (std::span<const std::uint32_t> indices : {triangles, lines}) {
    for (std::uint32_t index : indices) {
      if (index >= vertices.size()) return {};
    }
  }
  // Both counts are stored as int and passed to GL as GLsizei, so their total must fit in a signed
  // 32-bit value.
  if (triangles.size() + lines.size() > 0x7FFFFFFFu) return {};
  // The first free slot is reused before the list grows. The new mesh carries the current
  // generation, which its handle repeats.
  std::size_t slot = 0;
  while (slot < meshes_.size() && meshes_[slot].used) ++slot;
  if (slot == meshes_.size()) meshes_.emplace_back();
  GpuMesh& mesh = meshes_[slot];
  mesh = GpuMesh{};
  mesh.used = true;
  mesh.generation = generation_;
  mesh.triangleIndices = static_cast<int>(triangles.size());
  mesh.lineIndices = static_cast<int>(lines.size());

  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vertexArray);
  // Binding the mesh's vertex array directly leaves cache_'s record stale.
  cache_.forget();
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STATIC_DRAW);
  constexpr std::size_t stride = sizeof(MeshVertex);
  floatAttribute(kPosition, 3, stride, offsetof(MeshVertex, position));
  floatAttribute(kNormal, 3, stride, offsetof(MeshVertex, normal));
  floatAttribute(kTexCoord, 2, stride, offsetof(MeshVertex, uv));
  floatAttribute(kStretchWeight, 1, stride, offsetof(MeshVertex, stretch));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  // One index buffer holds the triangle indices first, then the line indices. draw offsets the
  // line range by the triangle count.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(triangles.size_bytes() + lines.size_bytes()), nullptr,
               GL_STATIC_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(triangles.size_bytes()),
                  triangles.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(triangles.size_bytes()),
                  static_cast<GLsizeiptr>(lines.size_bytes()), lines.data());
  // The instance attributes read the shared instance buffer; flush points
  // them at each command's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Only enable and divisor are set here. The pointers are set per command because each command's
  // instances start at a different place in the stream.
  for (GLuint location = kModel; location <= kFlags; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return {static_cast<int>(slot), generation_};
}

void Renderer::deleteMesh(MeshHandle handle) {
  if (!live(handle)) return;
  // Commands recorded for this mesh name its vertex array, so they have to reach GL before it is
  // deleted.
  flush();  // recorded draws of it go out while it exists
  GpuMesh& mesh = meshes_[static_cast<std::size_t>(handle.index)];
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  mesh = GpuMesh{};
  cache_.forget();
}

const Renderer::GpuMesh* Renderer::find(MeshHandle handle) const {
  if (handle.index < 0 || static_cast<std::size_t>(handle.index) >= meshes_.size()) return nullptr;
  const GpuMesh& mesh = meshes_[static_cast<std::size_t>(handle.index)];
  // A slot that was freed, or refilled after releaseGpu raised the generation, no longer matches
  // an old handle.
  return (mesh.used && mesh.generation == handle.generation) ? &mesh : nullptr;
}

bool Renderer::live(MeshHandle handle) const { return find(handle) != nullptr; }

// Returns false only for a dead handle. A part with no indices counts as drawn and records
// nothing.
bool Renderer::drawMesh(MeshHandle handle, MeshPart part, const MeshInstance& instance,
                        const SceneView& view, const Draw3DState& state, unsigned texture) {
  const GpuMesh* mesh = find(handle);
  if (!mesh) return false;
  if ((part == MeshPart::Lines ? mesh->lineIndices : mesh->triangleIndices) == 0) return true;
  if (instances_.size() >= kFlushInstances) flush();
  // Sealing any open 2D batch keeps draw order: 2D calls after this mesh go into a new batch
  // replayed after it.
  closeOpen2d();
  // A view is stored once per change rather than per draw, and commands refer to it by index.
  if (currentView_ < 0 || !(views_[static_cast<std::size_t>(currentView_)] == view)) {
    views_.push_back(view);
    currentView_ = static_cast<int>(views_.size() - 1);
  }
  DrawState wanted;
  wanted.blend = state.blend;
  wanted.depthTest = state.depthTest;
  wanted.depthWrite = state.depthWrite;
  wanted.program = programs_.name(Program::Scene3D);
  wanted.textures[0] = texture != 0 ? texture : white_;
  wanted.textureCount = 1;
  wanted.vertexArray = mesh->vertexArray;

  InstanceData data;
  std::memcpy(data.model, glm::value_ptr(instance.model), sizeof data.model);
  // A flat or point-sized placement has no normal transform; its normals
  // stay as the mesh gives them.
  const glm::mat3 linear(instance.model);
  const float determinant = glm::determinant(linear);
  // Example: a uniform scale of 2 gives determinant 8, and the inverse transpose scales normals by
  // 0.5. A determinant that is zero, tiny or not finite falls back to the identity.
  const glm::mat3 normal = std::isfinite(determinant) && std::fabs(determinant) > 1e-30f
                               ? glm::inverseTranspose(linear)
                               : glm::mat3(1.0f);
  std::memcpy(data.normal, glm::value_ptr(normal), sizeof data.normal);
  std::memcpy(data.stretch, glm::value_ptr(instance.stretch), sizeof data.stretch);
  data.diffuse = instance.diffuse;
  data.specular = instance.specular;
  data.flags = instance.flags;
  instances_.push_back(data);

  if (!commands_.empty()) {
    Command& last = commands_.back();
    // Merging is valid because each call pushes exactly one instance, so a matching last command's
    // instances are contiguous and end at the one just added.
    if (last.kind == CommandKind::Mesh3D && last.mesh == handle.index && last.part == part &&
        last.view == currentView_ && std::memcmp(&last.state, &wanted, sizeof wanted) == 0) {
      ++last.count;
      return true;
    }
  }
  Command command;
  command.state = wanted;
  command.kind = CommandKind::Mesh3D;
  command.mesh = handle.index;
  command.part = part;
  command.view = currentView_;
  command.first = instances_.size() - 1;
  command.count = 1;
  commands_.push_back(command);
  return true;
}

// Shifting every pointer by firstInstance * stride makes instance 0 of the draw read the command's
// first instance, with no base-instance draw call.
void Renderer::pointInstances(std::size_t firstInstance) {
  constexpr std::size_t stride = sizeof(InstanceData);
  const std::size_t base = firstInstance * stride;
  // glVertexAttribPointer takes the buffer bound here, and the vertex array bound during replay
  // records it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (int column = 0; column < 4; ++column) {
    glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) +
                                                        column * 4 * sizeof(float)));
  }
  for (int column = 0; column < 3; ++column) {
    glVertexAttribPointer(kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, normal) +
                                                        column * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kStretch, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, stretch)));
  // Colours are four normalised bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kDiffuse, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, diffuse)));
  glVertexAttribPointer(kSpecular, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, specular)));
  glVertexAttribPointer(kFlags, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, flags)));
}

void Renderer::flush() {
  closeOpen2d();
  if (commands_.empty()) return;
  // With no program or an empty picture, the recorded work is dropped without drawing.
  if (!ready() || target_.pictureWidth <= 0 || target_.pictureHeight <= 0) {
    discard();
    return;
  }
  cache_.forget();
  glViewport(target_.viewX, target_.viewY, target_.viewWidth, target_.viewHeight);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  upload();
  // Per-sample shading needs a multisampled target and GL support, and only ellipse commands use
  // it.
  const bool perSample = multisampled_ && sampleShading_;
  setFrameUniforms(perSample);
  replay(perSample);
  resetGl();
  cache_.forget();
  discard();
}

void Renderer::upload() {
  if (!vertices2d_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer2d_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices2d_.size() * sizeof(Vertex2D)),
                 vertices2d_.data(), GL_STREAM_DRAW);
    // The element buffer binding belongs to the vertex array, so binding it is what points
    // GL_ELEMENT_ARRAY_BUFFER at indexBuffer2d_.
    glBindVertexArray(vertexArray2d_);  // the index buffer is the vertex array's
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices2d_.size() * sizeof(std::uint32_t)),
                 indices2d_.data(), GL_STREAM_DRAW);
  }
  if (!ellipses_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, bufferEllipses_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ellipses_.size() * sizeof(EllipseVertex)),
                 ellipses_.data(), GL_STREAM_DRAW);
  }
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
  }
}

void Renderer::setFrameUniforms(bool perSample) {
  for (Program program : k2dPrograms) {
    glUseProgram(programs_.name(program));
    glUniform2f(programs_.location(program, Uniform::PictureSize),
                static_cast<float>(target_.pictureWidth), static_cast<float>(target_.pictureHeight));
  }
  // The uniform is written only when the wanted value changes from the one last set.
  if (perSample != ellipsesPerSample_) {
    glUseProgram(programs_.name(Program::Ellipse2D));
    glUniform1i(programs_.location(Program::Ellipse2D, Uniform::PerSample), perSample ? 1 : 0);
    ellipsesPerSample_ = perSample;
  }
}

void Renderer::replay(bool perSample) {
  bool samplesShaded = false;
  int viewInForce = -1;
  for (const Command& command : commands_) {
    DrawState state = command.state;
    // The 2D program is chosen at replay, once the batch's flags and textures are all known.
    if (command.kind == CommandKind::Triangles2D) state.program = programs_.name(program2d(command));
    cache_.apply(state);
    // Example: with commands T, E, E, T, shading is switched on before the first ellipse and off
    // before the last triangle batch.
    if (perSample && samplesShaded != (command.kind == CommandKind::Ellipses2D)) {
      samplesShaded = !samplesShaded;
      shadeSamples(samplesShaded);
    }
    switch (command.kind) {
      case CommandKind::Triangles2D:
        drawTriangles2d(command);
        break;
      case CommandKind::Ellipses2D:
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first),
                     static_cast<GLsizei>(command.count));
        break;
      case CommandKind::Mesh3D:
        // viewInForce starts at -1, so the first mesh command always sets the view. The uniforms
        // stay in the Scene3D program while other programs run in between.
        if (command.view != viewInForce) useView(command.view);
        viewInForce = command.view;
        draw(command);
        break;
    }
  }
  if (samplesShaded) shadeSamples(false);
}

void Renderer::drawTriangles2d(const Command& command) {
  if (command.count == 0) return;
  // The range spares GL a scan of the indices for their extent.
  glDrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(command.firstVertex),
                      static_cast<GLuint>(command.endVertex - 1),
                      static_cast<GLsizei>(command.count), GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(command.first * sizeof(std::uint32_t)));
}

void Renderer::useView(int index) {
  const SceneView& view = views_[static_cast<std::size_t>(index)];
  // The view matrix is sent on its own as well, since the light direction is given in view space.
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(programs_.location(Program::Scene3D, Uniform::ViewProjection), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniformMatrix4fv(programs_.location(Program::Scene3D, Uniform::View), 1, GL_FALSE,
                     glm::value_ptr(view.view));
  glUniform3fv(programs_.location(Program::Scene3D, Uniform::LightDirection), 1, kLightDirection);
  glUniform1i(programs_.location(Program::Scene3D, Uniform::Image), 0);
}

// What the rest of the kit expects between flushes: nothing bound, blending
// and depth test off, depth writes on.
void Renderer::resetGl() {
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  // Counting down leaves texture unit 0 active when the loop ends.
  for (int unit = kTextureUnits - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Most batches hold only transparent or only opaque pictures, uninverted:
// their programs leave out the switches, and the rasteriser interpolates
// two values per triangle instead of five.
Program Renderer::program2d(const Command& command) const {
  // Example: a batch with two textures takes Shape2DMulti. A single-texture batch with any
  // inverted picture takes Shape2D. One with no opaque picture takes Image2D, one with only opaque
  // pictures takes Image2DOpaque, and a mix takes Shape2D.
  if (command.state.textureCount > 1) return Program::Shape2DMulti;
  if ((command.someFlags & kImageInverted) != 0) return Program::Shape2D;
  if ((command.someFlags & kImageOpaque) == 0) return Program::Image2D;
  if ((command.everyFlags & kImageOpaque) != 0) return Program::Image2DOpaque;
  return Program::Shape2D;
}

// Every sample runs the fragment shader at its own place; the other draws
// keep one run per pixel, which costs a quarter as much.
void Renderer::shadeSamples(bool on) {
  if (on) {
    glEnable(GL_SAMPLE_SHADING);
    // A minimum fraction of 1.0 asks for a separate shader run for every sample.
    glMinSampleShading(1.0f);
  } else {
    glDisable(GL_SAMPLE_SHADING);
  }
}

void Renderer::draw(const Command& command) {
  const GpuMesh& mesh = meshes_[static_cast<std::size_t>(command.mesh)];
  pointInstances(command.first);
  if (command.part == MeshPart::Lines) {
    // Example: with 36 triangle indices, the line indices start at byte 144 of the mesh's index
    // buffer.
    glDrawElementsInstanced(
        GL_LINES, mesh.lineIndices, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::size_t(mesh.triangleIndices) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(command.count));
  } else {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.triangleIndices, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(command.count));
  }
}

void Renderer::discard() {
  commands_.clear();
  vertices2d_.clear();
  indices2d_.clear();
  ellipses_.clear();
  instances_.clear();
  views_.clear();
  open2d_ = false;
  // Resetting currentView_ makes the next drawMesh store its view again in the emptied views_.
  currentView_ = -1;
}

}  // namespace orvo::sdl
