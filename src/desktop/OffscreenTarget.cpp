// Renderbuffers, the resolve and the copy to the window.
#include "desktop/OffscreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace rr {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (resolveFramebuffer) glDeleteFramebuffers(1, &resolveFramebuffer);
  const unsigned buffers[] = {color, depth, resolveColor};
  for (unsigned b : buffers)
    if (b) glDeleteRenderbuffers(1, &b);
  framebuffer = color = depth = resolveFramebuffer = resolveColor = 0;
  width = height = samples = 0;
}

bool OffscreenTarget::Prepare(int w, int h, int s) {
  if (framebuffer && w == width && h == height && s == asked) return true;
  // A refused set-up is not tried again every frame.
  if (!framebuffer && w == refused[0] && h == refused[1] && s == refused[2]) return false;
  Release();
  refused[0] = w;
  refused[1] = h;
  refused[2] = s;
  if (w <= 0 || h <= 0) return false;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int use = s > 1 ? std::min(s, static_cast<int>(maxSamples)) : 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!ok) {
    Release();
    return false;
  }
  width = w;
  height = h;
  samples = use;
  asked = s;
  refused[0] = refused[1] = refused[2] = -1;
  return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void OffscreenTarget::CopyToWindow(int windowWidth, int windowHeight) {
  const bool scaled = windowWidth != width || windowHeight != height;
  GLuint from = framebuffer;
  if (samples > 1) {
    // A multisampled picture resolves only into a buffer of its own size and format (the
    // window's may differ in both): resolve into one, then copy that.
    if (!resolveFramebuffer) {
      glGenFramebuffers(1, &resolveFramebuffer);
      glGenRenderbuffers(1, &resolveColor);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    from = resolveFramebuffer;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rr
