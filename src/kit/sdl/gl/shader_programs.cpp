/*
 * Builds the kit's GL programs from the ShaderLibrary's source text: for each Program, it compiles
 * the vertex and fragment files named in kSources, links them, and queries the location of every
 * name in kUniformNames. Any missing, uncompilable or unlinkable stage is reported on stderr, and
 * build then deletes every program made so far and returns false. Shader objects are deleted once
 * linking is done, whether or not it succeeded.
 */
#include "kit/sdl/gl/shader_programs.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "kit/sdl/gl/shader_library.h"

namespace orvo::sdl {
namespace {

struct ProgramSources {
  const char* vertex;
  const char* fragment;
};

// Indexed by Program.
constexpr ProgramSources kSources[] = {
    {"shape2d.vert", "shape2d.frag"},
    {"shape2d.vert", "shape2d_multi.frag"},
    {"image2d.vert", "image2d.frag"},
    {"image2d.vert", "image2d_opaque.frag"},
    {"ellipse2d.vert", "ellipse2d.frag"},
    {"scene3d.vert", "scene3d.frag"},
};

// Indexed by Uniform.
constexpr const char* kUniformNames[] = {"pictureSize",    "image", "images",        "viewProjection",
                                         "view",           "lightDirection", "perSample"};

// An empty source (the library is closed or lacks the file) returns 0 without creating a shader; a
// compile failure logs at most 511 characters of the info log.
GLuint compile(GLenum kind, const std::string& source, const char* fileName) {
  if (source.empty()) {
    std::fprintf(stderr, "orvorun: shader %s is missing\n", fileName);
    return 0;
  }
  GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "orvorun: shader %s: %s\n", fileName, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Both stages are compiled before either result is checked, so errors in both files are reported;
// an attached shader that is deleted is freed along with its program.
GLuint link(const ShaderLibrary& library, const ProgramSources& sources) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, library.source(sources.vertex), sources.vertex);
  const GLuint fragment =
      compile(GL_FRAGMENT_SHADER, library.source(sources.fragment), sources.fragment);
  GLuint program = 0;
  if (vertex != 0 && fragment != 0) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
      std::fprintf(stderr, "orvorun: shaders %s and %s do not link\n", sources.vertex,
                   sources.fragment);
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

}  // namespace

// Keeps both tables in step with their enums, since they are indexed by them.
static_assert(std::size(kSources) == static_cast<std::size_t>(Program::Count));
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(Uniform::Count));

// Releases first, so a rebuild does not leak programs. Each program is queried for every uniform
// name, and a name a program lacks gets -1, which glUniform calls silently ignore.
bool ShaderPrograms::build(const ShaderLibrary& library) {
  release();
  for (int p = 0; p < kPrograms; ++p) {
    names_[p] = link(library, kSources[p]);
    if (names_[p] == 0) {
      release();
      return false;
    }
    for (int u = 0; u < kUniforms; ++u) {
      locations_[p][u] = glGetUniformLocation(names_[p], kUniformNames[u]);
    }
  }
  return true;
}

// Only the names are zeroed; the stored locations are left as they were until the next build.
void ShaderPrograms::release() {
  for (unsigned& program : names_) {
    if (program != 0) glDeleteProgram(program);
    program = 0;
  }
}

}  // namespace orvo::sdl
