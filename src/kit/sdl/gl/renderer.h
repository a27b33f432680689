#pragma once
// The kit's renderer: one command stream, in the order the script draws,
// that 2D shapes, images, text glyphs and the 3D scene share. Drawing calls
// record commands; flush() uploads the frame's 2D vertices and 3D instances
// once and replays the commands, changing only the GL state that differs
// (GlStateCache). The kit flushes before present and before it reads the
// screen. Only the kit's own sources include this.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "kit/geometry/render_types.h"
#include "kit/sdl/gl/gl_state_cache.h"
#include "kit/sdl/gl/gpu_resources.h"
#include "kit/sdl/gl/shader_library.h"
#include "kit/sdl/gl/shader_programs.h"

namespace orvo::sdl {

enum class MeshPart { Triangles, Lines };

// Camera and projection of 3D draws.
struct SceneView {
  glm::mat4 view{1.0f};        // world to view (left-handed, looking along +Z)
  glm::mat4 projection{1.0f};  // view to clip
  bool operator==(const SceneView&) const = default;
};

struct Draw3DState {
  BlendMode blend = BlendMode::None;
  bool depthTest = true;
  bool depthWrite = true;
};

class Renderer final : public GpuResource {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Opens the shader library, compiles every program and makes the buffers
  // on first use; false when they cannot be made (nothing is drawn then).
  // Needs the kit's context.
  bool ready();
  // Deletes every GL object, meshes included, and closes the shader
  // library (contextCurrent; without it the renderer never made any) and
  // drops what was recorded. ready() makes them again.
  void releaseGpu(bool contextCurrent) override;

  // The picture's size and place in the window, set once per frame (and
  // when the window or picture size changes).
  void setTarget(const Target2D& target) { target_ = target; }
  const Target2D& target() const { return target_; }

  // 2D. Each call makes room at the end of the frame's stream for one draw
  // and hands out exactly its vertices: each comes filled with `pen` (colour
  // and image flags) and its texture slot, and the caller sets their places
  // and image coordinates before it calls the renderer again (a later call
  // may move the stream). `texture` 0 is the white texel that shapes
  // sample. Consecutive draws with the same mode share one GL draw for up
  // to kTextureUnits textures.
  //
  // `triangles` triangles, three vertices each.
  std::span<Vertex2D> triangles2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                                  std::size_t triangles);
  // `quads` quads, four corners each in order round the quad; corners
  // (0, 1, 2) and (0, 2, 3) are drawn.
  std::span<Vertex2D> quads2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                              std::size_t quads);
  // `quads` ellipse quads, six corners each (EllipseVertex), every field the
  // caller's.
  std::span<EllipseVertex> ellipses2d(BlendMode mode, std::size_t quads);

  // 3D meshes. `lines` are pairs of vertex indices for the wire frame; a
  // mesh without them has no Lines part. An invalid handle when GL is not
  // ready or an index is out of range.
  MeshHandle createMesh(std::span<const MeshVertex> vertices,
                        std::span<const std::uint32_t> triangles,
                        std::span<const std::uint32_t> lines = {});
  void deleteMesh(MeshHandle mesh);
  bool live(MeshHandle mesh) const;
  // Draws a part of a live mesh with `view`, in `state`, textured with the
  // GL texture `texture` (0: white); false for a mesh that is not live.
  // Consecutive draws of the same mesh part in the same state and view
  // become one instanced draw.
  bool drawMesh(MeshHandle mesh, MeshPart part, const MeshInstance& instance,
                const SceneView& view, const Draw3DState& state, unsigned texture = 0);

  // Whether the target is multisampled (until the next releaseGpu).
  // Ellipses, whose pixels the fragment shader picks, are then decided per
  // sample where the driver can, so that their edges are smoothed like
  // those of triangles.
  void setMultisampled(bool on) { multisampled_ = on; }

  // Draws every recorded command into the target now.
  void flush();
  // Drops the recorded commands (the screen is about to be cleared).
  void discard();
  bool pending() const { return !commands_.empty(); }

 private:
  struct GpuMesh {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int triangleIndices = 0, lineIndices = 0;  // lines follow the triangles
    unsigned generation = 0;
    bool used = false;
  };
  enum class CommandKind { Triangles2D, Ellipses2D, Mesh3D };
  struct Command {
    DrawState state;
    CommandKind kind = CommandKind::Triangles2D;
    int mesh = -1;
    MeshPart part = MeshPart::Triangles;
    int view = -1;
    // Indices (2D triangles), vertices (ellipses) or instances (3D).
    std::size_t first = 0, count = 0;
    std::size_t firstVertex = 0, endVertex = 0;  // the vertices 2D indices reach
    // The image flags (kImageOpaque, kImageInverted) that some / every
    // textured 2D vertex carries; shapes sample white, where they make no
    // difference.
    std::uint8_t someFlags = 0, everyFlags = kImageOpaque | kImageInverted;
  };
  // The GPU layout of a MeshInstance: the normal matrix is worked out once
  // per instance rather than per vertex.
  struct InstanceData {
    float model[16];
    float normal[9];
    float stretch[3];
    Rgba8 diffuse, specular;
    float flags;
  };

  void makeStreams();
  const GpuMesh* find(MeshHandle mesh) const;
  void pointInstances(std::size_t firstInstance);
  // Starts a 2D command of `kind` unless the open one has the same state;
  // `size` is where its elements start: indices (triangles) or vertices (ellipses).
  void open2d(CommandKind kind, const DrawState& state, std::size_t size);
  void closeOpen2d();
  // triangles2d and quads2d: `vertices` of them, `quads` telling how they join.
  std::span<Vertex2D> room2d(BlendMode mode, unsigned texture, const Vertex2D& pen,
                             std::size_t vertices, bool quads);
  // The texture unit of `texture` in the open triangle command, which it
  // opens when the open one has another mode or no unit free.
  std::uint8_t slotFor(BlendMode mode, unsigned texture);
  // The indices of the `count` vertices from `first`.
  void appendIndices(std::size_t first, std::size_t count, bool quads);
  // The program of a 2D triangle command: of those that draw its vertices
  // as Shape2D would, the one that does least per vertex and pixel.
  Program program2d(const Command& command) const;
  // flush(): the frame's streams into their buffers, the uniforms every
  // command shares, the commands in order, then GL as the kit leaves it
  // between flushes.
  void upload();
  void setFrameUniforms(bool perSample);
  void replay(bool perSample);
  void useView(int view);
  void drawTriangles2d(const Command& command);
  void draw(const Command& command);
  static void resetGl();
  static void shadeSamples(bool on);

  ShaderLibrary library_;
  ShaderPrograms programs_;
  GlStateCache cache_;
  bool made_ = false, failed_ = false;
  bool multisampled_ = false, sampleShading_ = false;
  bool ellipsesPerSample_ = false;  // what the ellipse program was last told
  unsigned white_ = 0;
  unsigned vertexArray2d_ = 0, buffer2d_ = 0, indexBuffer2d_ = 0, instanceBuffer_ = 0;
  unsigned vertexArrayEllipses_ = 0, bufferEllipses_ = 0;
  unsigned generation_ = 0;  // the last mesh's; never reused, so no handle outlives its mesh
  Target2D target_;

  std::vector<GpuMesh> meshes_;
  std::vector<std::size_t> freeSlots_;  // of deleted meshes
  std::vector<Command> commands_;
  std::vector<Vertex2D> vertices2d_;
  std::vector<std::uint32_t> indices2d_;
  std::vector<EllipseVertex> ellipses_;
  std::vector<InstanceData> instances_;
  std::vector<SceneView> views_;
  bool open2d_ = false;  // the last command is 2D and takes more vertices
  int currentView_ = -1;
};

}  // namespace orvo::sdl
