// The built-in shader archive: decoded and opened in memory, every program's
// sources found by name, nothing once closed.
#include <gtest/gtest.h>

#include "kit/sdl/gl/shader_library.h"

namespace orvo::sdl {
namespace {

TEST(ShaderLibrary, ServesTheSourcesWhileOpen) {
  ShaderLibrary library;
  EXPECT_EQ(library.source("shape2d.vert"), "") << "closed";
  ASSERT_TRUE(library.open());
  for (const char* name : {"shape2d.vert", "shape2d.frag", "scene3d.vert", "scene3d.frag"}) {
    EXPECT_EQ(library.source(name).rfind("#version 330 core", 0), 0u) << name;
  }
  EXPECT_EQ(library.source("missing.frag"), "");
  EXPECT_EQ(library.source(""), "");
  library.close();
  EXPECT_EQ(library.source("shape2d.vert"), "");
  ASSERT_TRUE(library.open()) << "opens again after a close";
  EXPECT_FALSE(library.source("scene3d.frag").empty());
}

}  // namespace
}  // namespace orvo::sdl
