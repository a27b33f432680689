// 3D meshes: uploaded once, drawn as instances in script order.
#include "kit/sdl/gl/renderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "kit/sdl/gl/vertex_layout.h"

namespace orvo::sdl {

using namespace vertex_layout;

// Rejects the mesh with an invalid handle when GL is not ready, there are no vertices, the
// triangle indices are not a multiple of three, the line indices are odd, or any index reaches
// past the vertices. For example, 4 vertices with triangles {0,1,2, 0,2,3} and lines {0,1} give
// triangleIndices 6 and lineIndices 2 in one 32-byte index buffer, with the lines starting at byte
// 24.
MeshHandle Renderer::createMesh(std::span<const MeshVertex> vertices,
                                std::span<const std::uint32_t> triangles,
                                std::span<const std::uint32_t> lines) {
  if (!ready() || vertices.empty() || triangles.size() % 3 != 0 || lines.size() % 2 != 0) {
    return {};
  }
  for (std::span<const std::uint32_t> indices : {triangles, lines}) {
    for (std::uint32_t index : indices) {
      if (index >= vertices.size()) return {};
    }
  }
  // Both counts are kept as int and later handed to GL as element counts, so their sum must fit in
  // a signed 32-bit value.
  if (triangles.size() + lines.size() > 0x7FFFFFFFu) return {};
  // A model may bring thousands of meshes: a slot comes off the free list,
  // never from a search.
  std::size_t slot = meshes_.size();
  if (freeSlots_.empty()) {
    meshes_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  GpuMesh& mesh = meshes_[slot];
  // A reused slot still holds the deleted mesh's cleared fields; resetting it here means no
  // earlier buffer names or counts carry over.
  mesh = GpuMesh{};
  mesh.used = true;
  // Every mesh its own number: a handle to a deleted mesh stays dead when
  // another takes its slot.
  mesh.generation = ++generation_;
  mesh.triangleIndices = static_cast<int>(triangles.size());
  mesh.lineIndices = static_cast<int>(lines.size());

  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vertexArray);
  // The vertex array was bound behind the cache's back, so the cache must not assume the one it
  // recorded is still bound.
  cache_.forget();
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STATIC_DRAW);
  constexpr std::size_t stride = sizeof(MeshVertex);
  floatAttribute(kPosition, 3, stride, offsetof(MeshVertex, position));
  floatAttribute(kNormal, 3, stride, offsetof(MeshVertex, normal));
  floatAttribute(kTexCoord, 2, stride, offsetof(MeshVertex, uv));
  floatAttribute(kStretchWeight, 1, stride, offsetof(MeshVertex, stretch));
  // The element array binding belongs to the vertex array bound above, so this index buffer stays
  // with the mesh; draw() finds the lines after the triangles by offsetting triangleIndices * 4
  // bytes.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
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
  // Every instance location from kModel to kFlags is enabled and steps once per instance, but gets
  // no pointer here: pointInstances sets the pointers at flush time, because their offsets depend
  // on each command's first instance.
  for (GLuint location = kModel; location <= kFlags; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The handle pairs the slot with the generation, which find() checks against the slot's current
  // generation.
  return {static_cast<int>(slot), mesh.generation};
}

void Renderer::deleteMesh(MeshHandle handle) {
  if (!live(handle)) return;
  flush();  // recorded draws of it go out while it exists
  GpuMesh& mesh = meshes_[static_cast<std::size_t>(handle.index)];
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  // A cleared slot is unused with generation 0, so find() rejects every handle to it until
  // createMesh reuses the slot under a new generation.
  mesh = GpuMesh{};
  freeSlots_.push_back(static_cast<std::size_t>(handle.index));
  // The deleted vertex array may be the one the cache believes is bound.
  cache_.forget();
}

// Returns null for an out-of-range index, an unused slot, or a slot that now holds a later mesh
// with a different generation.
const Renderer::GpuMesh* Renderer::find(MeshHandle handle) const {
  if (handle.index < 0 || static_cast<std::size_t>(handle.index) >= meshes_.size()) return nullptr;
  const GpuMesh& mesh = meshes_[static_cast<std::size_t>(handle.index)];
  return (mesh.used && mesh.generation == handle.generation) ? &mesh : nullptr;
}

bool Renderer::live(MeshHandle handle) const { return find(handle) != nullptr; }

bool Renderer::drawMesh(MeshHandle handle, MeshPart part, const MeshInstance& instance,
                        const SceneView& view, const Draw3DState& state, unsigned texture) {
  const GpuMesh* mesh = find(handle);
  if (!mesh) return false;
  // A live mesh whose requested part has no indices (Lines on a mesh made without lines) counts as
  // drawn, but nothing is recorded.
  if ((part == MeshPart::Lines ? mesh->lineIndices : mesh->triangleIndices) == 0) return true;
  // Flushes before this instance is added, so the instance stream never exceeds kFlushInstances.
  if (instances_.size() >= kFlushInstances) flush();
  // Fixes the open 2D command's count and end vertex before a 3D command follows it; the next 2D
  // draw opens a new command.
  closeOpen2d();
  // Views are compared only with the current one, so a view that comes back after another one is
  // stored again under a new index.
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
  // For example, a uniform scale of 2 gives a determinant of 8, and the inverse transpose is 0.5
  // times the identity.
  const glm::mat3 normal = std::isfinite(determinant) && std::fabs(determinant) > 1e-30f
                               ? glm::inverseTranspose(linear)
                               : glm::mat3(1.0f);
  std::memcpy(data.normal, glm::value_ptr(normal), sizeof data.normal);
  std::memcpy(data.stretch, glm::value_ptr(instance.stretch), sizeof data.stretch);
  data.diffuse = instance.diffuse;
  data.specular = instance.specular;
  data.flags = instance.flags;
  instances_.push_back(data);

  // Only the immediately preceding command can absorb this instance, and only when the mesh, part,
  // view index and every byte of the state (texture included) match; because its instances are the
  // last ones pushed, incrementing count keeps them contiguous.
  if (!commands_.empty()) {
    Command& last = commands_.back();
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
  // The index of the instance pushed above.
  command.first = instances_.size() - 1;
  command.count = 1;
  commands_.push_back(command);
  return true;
}

// Sets the instance pointers of whatever vertex array is bound, which during replay is the mesh's
// own, applied by cache_.apply; the byte offset base = firstInstance * stride makes instance 0 of
// the draw read the command's first instance. A mat4 occupies four vec4 locations and a mat3 three
// vec3 locations, one per column.
void Renderer::pointInstances(std::size_t firstInstance) {
  constexpr std::size_t stride = sizeof(InstanceData);
  const std::size_t base = firstInstance * stride;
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
  // The colour bytes are normalised, so the shader reads each channel in 0..1.
  glVertexAttribPointer(kDiffuse, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, diffuse)));
  glVertexAttribPointer(kSpecular, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, specular)));
  glVertexAttribPointer(kFlags, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, flags)));
}

}  // namespace orvo::sdl
