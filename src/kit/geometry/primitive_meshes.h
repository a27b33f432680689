#pragma once
// The tessellations of the 3D primitives, in their own unit space; no GL.
// Each has triangles (with outward normals) and the wire-frame lines of the
// same tessellation. The scene places them with a model matrix and, for
// the primitives that join two points, a stretch vector.
#include <cstdint>
#include <vector>

#include "kit/geometry/render_types.h"

namespace orvo::sdl {

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> triangles;  // three indices each
  std::vector<std::uint32_t> lines;      // two indices each
};

// The division count is the number of steps around a curved surface's
// circumference. Below kMinDivisions a solid would hardly be round (and
// below 3 flat), above kMaxDivisions only memory grows.
constexpr int kMinDivisions = 4;
constexpr int kMaxDivisions = 96;
int clampDivisions(int divisions);

// Unit sphere about the origin: `divisions` steps around, half as many
// bands from pole to pole.
MeshData sphereMesh(int divisions);
// Capsule of radius 1 along +Y: the half sphere about the origin and the
// half sphere about the far end (its vertices marked stretch 1) joined by a
// tube; `divisions` steps around.
MeshData capsuleMesh(int divisions);
// Cone of radius 1 with its base about the origin in the plane y = 0 and
// its apex at (0, 1, 0); `divisions` sides, closed by its base.
MeshData coneMesh(int divisions);
// Unit cube from (0, 0, 0) to (1, 1, 1).
MeshData boxMesh();
// A segment from the origin to the stretch vector (lines only).
MeshData lineMesh();
// The square from (0, 0, 0) to (1, 1, 0) facing -Z, image top-left at
// (0, 1, 0): seen by a camera that looks along +Z it shows the image upright.
MeshData quadMesh();

}  // namespace orvo::sdl
