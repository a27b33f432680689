// Ellipses drawn as one quad each, whose pixels the fragment shader picks,
// cover exactly the pixels that the row builder (ShapeBuilder::ellipse)
// gives, read back from the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "kit/sdl/sdl_kit.h"
#include "kit/geometry/shape_builder.h"
#include "support/case_names.h"

namespace orvo::sdl {
namespace {

// The same size is passed to the row builder as its clip bounds, so both sides clip against the
// same picture.
constexpr int kWidth = 96, kHeight = 64;

// Keeps every vertex the builder places.
class VertexList final : public TriangleRoom {
 public:
  // Grows the list by three vertices per triangle and returns a span over the new tail; growing
  // the vector may move it, so the builder must fill each span before its next take.
  std::span<Vertex2D> take(std::size_t triangles) override {
    vertices.resize(vertices.size() + triangles * 3);
    return std::span(vertices).last(triangles * 3);
  }
  std::vector<Vertex2D> vertices;
};

// Pixels the row builder covers: its triangles pair into rectangles with
// corners on pixel edges.
std::vector<bool> rowBuilderPixels(int x, int y, int rx, int ry, int ring) {
  VertexList list;
  ShapeBuilder(list).ellipse(x, y, rx, ry, ring, kWidth, kHeight);
  const std::vector<Vertex2D>& vertices = list.vertices;
  std::vector<bool> covered(kWidth * kHeight, false);
  // Each six vertices are read as one rectangle: vertex i gives one corner and vertex i + 2 the
  // opposite one, clamped to the picture. For example, corners (3, 5) and (7, 6) mark pixels 3 to
  // 6 of row 5. Fewer than six trailing vertices are skipped.
  for (std::size_t i = 0; i + 6 <= vertices.size(); i += 6) {
    const int x1 = int(vertices[i].x), y1 = int(vertices[i].y);
    const int x2 = int(vertices[i + 2].x), y2 = int(vertices[i + 2].y);
    for (int py = std::max(y1, 0); py < std::min(y2, kHeight); ++py) {
      for (int px = std::max(x1, 0); px < std::min(x2, kWidth); ++px) covered[py * kWidth + px] = true;
    }
  }
  return covered;
}

// fill and thickness are passed to drawEllipse as given; ring, the row builder's form of the same
// request, is worked out in the test.
struct EllipseCase {
  int x, y, rx, ry, fill, thickness;
  std::string name;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
  test::printFields(os, c.name, c.x, c.y, c.rx, c.ry, c.fill, c.thickness);
}

class EllipseQuads : public testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseQuads, CoverTheRowBuildersPixels) {
  const EllipseCase& c = GetParam();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlKit kit;
  kit.setGraphMode(kWidth, kHeight, 32, 60);
  ASSERT_EQ(kit.start(), 0);
  ASSERT_TRUE(kit.hasGl());
  kit.clearScreen();
  kit.drawEllipse(c.x, c.y, c.rx, c.ry, kit.packColor(255, 255, 255), c.fill, c.thickness);
  kit.flush2d();
  std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // A thickness of 1 gives ring 0 (solid) when filled and 1 when not; any other thickness is its
  // own ring, at least 1, whatever fill says. So Ring4 (fill 1, thickness 4) gives ring 4, and
  // RingTooThick gives ring 9.
  const int ring = c.thickness == 1 ? (c.fill != 0 ? 0 : 1) : std::max(c.thickness, 1);
  const std::vector<bool> want = rowBuilderPixels(c.x, c.y, c.rx, c.ry, ring);
  int wrong = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      // glReadPixels returns the bottom row first, so picture row py is read from row kHeight - 1
      // - py; only the red byte is checked, and a pixel counts as drawn only at full 255.
      const bool lit = rgba[((kHeight - 1 - py) * kWidth + px) * 4] == 255;
      // Every mismatch is counted, but only the first five are reported one by one.
      if (lit != want[py * kWidth + px] && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << px << "," << py << (lit ? " drawn" : " missing");
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  kit.shutdown();
}

// The cases cover zero radii, radii of one, clipping at the picture's corner and edge, and radii
// of 65535 and 65536.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EllipseQuads,
    testing::Values(EllipseCase{40, 30, 8, 8, 1, 1, "Disc8"}, EllipseCase{40, 30, 0, 0, 1, 1, "Dot"},
                    EllipseCase{40, 30, 1, 1, 1, 1, "Disc1"}, EllipseCase{40, 30, 25, 7, 1, 1, "Wide"},
                    EllipseCase{40, 30, 3, 28, 1, 1, "Tall"}, EllipseCase{40, 30, 0, 9, 1, 1, "FlatAcross"},
                    EllipseCase{40, 30, 9, 0, 1, 1, "FlatDown"}, EllipseCase{40, 30, 20, 14, 0, 1, "Outline"},
                    EllipseCase{40, 30, 20, 14, 1, 4, "Ring4"}, EllipseCase{40, 30, 6, 20, 0, 9, "RingTooThick"},
                    EllipseCase{2, 60, 30, 30, 1, 1, "CutByTheCorner"},
                    EllipseCase{95, -5, 40, 12, 0, 3, "CutRing"},
                    EllipseCase{48, 32, 65535, 65535, 0, 1, "LargestQuad"},
                    EllipseCase{48, 32, 65536, 40, 0, 1, "PastTheQuadLimit"}),
    [](const testing::TestParamInfo<EllipseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvo::sdl
