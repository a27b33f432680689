#include "kit/geometry/primitive_meshes.h"

#include <algorithm>
#include <cmath>

namespace orvo::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

MeshVertex vertex(float x, float y, float z, float nx, float ny, float nz, float stretch = 0.0f) {
  MeshVertex v;
  v.position[0] = x;
  v.position[1] = y;
  v.position[2] = z;
  v.normal[0] = nx;
  v.normal[1] = ny;
  v.normal[2] = nz;
  v.stretch = stretch;
  return v;
}

// A grid of rows x (columns + 1) vertices already in `mesh` from `first`
// (the last column repeats the first): two triangles per cell, wire lines
// along every row and every column.
void gridFaces(MeshData& mesh, std::uint32_t first, int rows, int columns) {
  const auto at = [&](int row, int column) {
    return first + static_cast<std::uint32_t>(row * (columns + 1) + column);
  };
  for (int row = 0; row + 1 < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t a = at(row, column), b = at(row, column + 1), c = at(row + 1, column),
                          d = at(row + 1, column + 1);
      mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
      mesh.lines.insert(mesh.lines.end(), {a, b, a, c});
    }
  }
  for (int column = 0; column < columns; ++column) {
    mesh.lines.insert(mesh.lines.end(), {at(rows - 1, column), at(rows - 1, column + 1)});
  }
}

// Rings of a unit sphere from latitude `fromBand` to `toBand` (of `bands`
// from the south pole, 0, to the north pole, bands), around in `around`
// steps; their vertices are marked with `stretch`.
void sphereRings(MeshData& mesh, int bands, int fromBand, int toBand, int around,
                 float stretch) {
  for (int band = fromBand; band <= toBand; ++band) {
    const float latitude = -kPi / 2.0f + kPi * static_cast<float>(band) / static_cast<float>(bands);
    const float y = std::sin(latitude), ring = std::cos(latitude);
    for (int step = 0; step <= around; ++step) {
      const float longitude = 2.0f * kPi * static_cast<float>(step % around) / static_cast<float>(around);
      const float x = ring * std::cos(longitude), z = ring * std::sin(longitude);
      mesh.vertices.push_back(vertex(x, y, z, x, y, z, stretch));
    }
  }
}

}  // namespace

int clampDivisions(int divisions) { return std::clamp(divisions, kMinDivisions, kMaxDivisions); }

MeshData sphereMesh(int divisions) {
  const int around = clampDivisions(divisions), bands = around / 2;
  MeshData mesh;
  sphereRings(mesh, bands, 0, bands, around, 0.0f);
  gridFaces(mesh, 0, bands + 1, around);
  return mesh;
}

MeshData capsuleMesh(int divisions) {
  // Even band count, so the equator is a ring of both halves.
  const int around = clampDivisions(divisions), bands = (around / 2 + 1) / 2 * 2;
  MeshData mesh;
  sphereRings(mesh, bands, 0, bands / 2, around, 0.0f);      // the first end's half
  sphereRings(mesh, bands, bands / 2, bands, around, 1.0f);  // the far end's half
  // One grid through both: the tube is the cell row between the two copies
  // of the equator.
  gridFaces(mesh, 0, bands + 2, around);
  return mesh;
}

MeshData coneMesh(int divisions) {
  const int around = clampDivisions(divisions);
  MeshData mesh;
  // The side's normal leans up by the slope of a cone of height 1 and
  // radius 1: (cos, 1, sin) / sqrt 2.
  const float lean = 1.0f / std::sqrt(2.0f);
  for (int step = 0; step <= around; ++step) {
    const float angle = 2.0f * kPi * static_cast<float>(step % around) / static_cast<float>(around);
    const float x = std::cos(angle), z = std::sin(angle);
    mesh.vertices.push_back(vertex(x, 0.0f, z, x * lean, lean, z * lean));
  }
  for (int step = 0; step <= around; ++step) {  // the apex, once per side
    const float angle = 2.0f * kPi * (static_cast<float>(step) + 0.5f) / static_cast<float>(around);
    mesh.vertices.push_back(vertex(0.0f, 1.0f, 0.0f, std::cos(angle) * lean, lean,
                                   std::sin(angle) * lean));
  }
  const std::uint32_t apex = static_cast<std::uint32_t>(around + 1);
  const std::uint32_t baseFirst = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int step = 0; step < around; ++step) {
    const float angle = 2.0f * kPi * static_cast<float>(step) / static_cast<float>(around);
    mesh.vertices.push_back(vertex(std::cos(angle), 0.0f, std::sin(angle), 0.0f, -1.0f, 0.0f));
  }
  const std::uint32_t baseCentre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(vertex(0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f));
  for (int step = 0; step < around; ++step) {
    const auto s = static_cast<std::uint32_t>(step);
    const std::uint32_t next = static_cast<std::uint32_t>((step + 1) % around);
    mesh.triangles.insert(mesh.triangles.end(), {s, apex + s, s + 1});
    mesh.triangles.insert(mesh.triangles.end(), {baseCentre, baseFirst + s, baseFirst + next});
    mesh.lines.insert(mesh.lines.end(), {s, s + 1, s, apex + s});
  }
  return mesh;
}

MeshData boxMesh() {
  MeshData mesh;
  // Per face: the normal's axis and sign; corners go round the face.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int corner = 0; corner < 4; ++corner) {
        float p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
        p[axis] = static_cast<float>(side);
        p[u] = static_cast<float>(corner == 1 || corner == 2);
        p[v] = static_cast<float>(corner >= 2);
        n[axis] = side == 0 ? -1.0f : 1.0f;
        mesh.vertices.push_back(vertex(p[0], p[1], p[2], n[0], n[1], n[2]));
      }
      mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      // Each edge is drawn by both its faces: the same pixels twice.
      mesh.lines.insert(mesh.lines.end(), {first, first + 1, first + 1, first + 2, first + 2,
                                           first + 3, first + 3, first});
    }
  }
  return mesh;
}

MeshData lineMesh() {
  MeshData mesh;
  mesh.vertices = {vertex(0, 0, 0, 0, 0, 0, 0.0f), vertex(0, 0, 0, 0, 0, 0, 1.0f)};
  mesh.lines = {0, 1};
  return mesh;
}

MeshData quadMesh() {
  MeshData mesh;
  for (int corner = 0; corner < 4; ++corner) {
    const float x = static_cast<float>(corner == 1 || corner == 2);
    const float y = static_cast<float>(corner >= 2);
    MeshVertex v = vertex(x, y, 0.0f, 0.0f, 0.0f, -1.0f);
    v.uv[0] = x;
    v.uv[1] = 1.0f - y;
    mesh.vertices.push_back(v);
  }
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.lines = {0, 1, 1, 2, 2, 3, 3, 0};
  return mesh;
}

}  // namespace orvo::sdl
