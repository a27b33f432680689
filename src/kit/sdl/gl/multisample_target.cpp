/*
 * Builds, resolves and frees the multisampled framebuffer. fit() checks the driver's limits and
 * makes a colour buffer in the window's format plus a depth-stencil buffer. It then attaches both
 * and tries one resolve into the window before binding the target. Any failure releases everything
 * and sets why.
 */
#include "kit/sdl/gl/multisample_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace orvo::sdl {
namespace {

// A resolve copies between buffers of one format only, so the colour
// buffer takes the window's: 16-bit colour, or 8 bits with or without alpha.
GLenum windowColorFormat() {
  // Binds the default framebuffer so that the queries read the window's back buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // If a query leaves these values untouched, 8 bits with no alpha gives GL_RGB8.
  GLint red = 8, alpha = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                        GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  if (red == 5) return GL_RGB565;
  return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

// Drains errors left by earlier calls, so the checks in fit() see only their own.
void clearErrors() {
  // A broken context keeps reporting; a bounded loop cannot hang on it.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

bool MultisampleTarget::fit(int width, int height, int samples, const char** why) {
  // The same size keeps the buffers and their contents. The sample count is not compared here.
  if (active() && width == width_ && height == height_) return true;
  release();
  GLint most = 0, largest = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  // For example, 16 asked with a GL_MAX_SAMPLES of 8 gives 8. A limit of 0 or 1 fails here.
  samples = std::min(samples, static_cast<int>(most));
  if (samples < 2) {
    *why = "the driver offers no multisampled buffers";
    return false;
  }
  if (width < 1 || height < 1 || width > largest || height > largest) {
    *why = "the window is larger than a multisampled buffer may be";
    return false;
  }
  const GLenum colorFormat = windowColorFormat();
  clearErrors();
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  GLint granted = 0;
  // This reads the depth-stencil buffer, the one still bound, and the driver may grant more
  // samples than asked. samples() reports this value.
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthStencil_);
  // Errors from the storage calls show here too, since clearErrors ran before them.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
      glGetError() != GL_NO_ERROR) {
    release();
    *why = "the multisampled buffers cannot be made";
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = granted;
  // New buffers hold nothing defined; a first resolve shows whether the
  // window takes the copy at all.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  // The clear gives the first resolve defined contents.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  resolve();
  // A GL error after this blit means the window cannot take the copy.
  if (glGetError() != GL_NO_ERROR) {
    release();
    *why = "the window does not take the multisampled picture";
    return false;
  }
  // Leaves the target bound, so drawing goes on into it.
  bind();
  return true;
}

void MultisampleTarget::bind() const {
  if (active()) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::resolve() const {
  if (!active()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test stays off after the resolve.
  glDisable(GL_SCISSOR_TEST);  // it would cut the copy
  // The source and destination rectangles match, as a resolve from a multisampled buffer requires.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::releaseGpu(bool contextCurrent) {
  if (contextCurrent) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  }
  // Names and sizes are zeroed even without a context, so active() turns false either way.
  framebuffer_ = color_ = depthStencil_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace orvo::sdl
