// The flush: the frame's vertices and instances uploaded once, the frame's
// uniforms set, the commands replayed, and GL left as the kit expects.
#include "kit/sdl/gl/renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "kit/sdl/gl/vertex_layout.h"

namespace orvo::sdl {

using namespace vertex_layout;

void Renderer::flush() {
  closeOpen2d();
  if (commands_.empty()) return;
  if (!ready() || target_.pictureWidth <= 0 || target_.pictureHeight <= 0) {
    discard();
    return;
  }
  cache_.forget();
  glViewport(target_.viewX, target_.viewY, target_.viewWidth, target_.viewHeight);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  upload();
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
    if (command.kind == CommandKind::Triangles2D) state.program = programs_.name(program2d(command));
    cache_.apply(state);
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
    glMinSampleShading(1.0f);
  } else {
    glDisable(GL_SAMPLE_SHADING);
  }
}

void Renderer::draw(const Command& command) {
  const GpuMesh& mesh = meshes_[static_cast<std::size_t>(command.mesh)];
  pointInstances(command.first);
  if (command.part == MeshPart::Lines) {
    glDrawElementsInstanced(
        GL_LINES, mesh.lineIndices, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::size_t(mesh.triangleIndices) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(command.count));
  } else {
    glDrawElementsInstanced(GL_TRIANGLES, mesh.triangleIndices, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(command.count));
  }
}

}  // namespace orvo::sdl
