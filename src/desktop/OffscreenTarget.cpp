// Renderbuffers, the resolve and the copy to the window.
#include "desktop/OffscreenTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "desktop/GlProgram.h"
#include "desktop/WindowOrderTexture.h"

namespace rr {
namespace {

// The copy: the window as a rectangle of two triangles and the picture's texels straight through,
// which a software renderer fills a row at a time; any other arithmetic in the shader and it
// shades every pixel on its own.
const char* kCopyVs = R"(#version 300 es
out vec2 v_uv;
void main() {
  int c = gl_VertexID < 3 ? gl_VertexID : 6 - gl_VertexID;  // corners 0 1 2, 3 2 1
  vec2 q = vec2(float(c & 1), float(c >> 1));
  v_uv = q;
  gl_Position = vec4(q * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 fragColor;
void main() { fragColor = texture(u_picture, v_uv); }
)";

}  // namespace

OffscreenTarget::OffscreenTarget() = default;

OffscreenTarget::~OffscreenTarget() {
  Release();
  if (copyVao) glDeleteVertexArrays(1, &copyVao);
}

void OffscreenTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (resolveFramebuffer) glDeleteFramebuffers(1, &resolveFramebuffer);
  const unsigned buffers[] = {color, depth};
  for (unsigned b : buffers)
    if (b) glDeleteRenderbuffers(1, &b);
  if (texture) glDeleteTextures(1, &texture);
  framebuffer = color = depth = resolveFramebuffer = texture = 0;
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
  if (!copy) {
    copy = std::make_unique<GlProgram>();
    std::string error;
    if (!copy->Build(kCopyVs, kCopyFs, error)) {
      copy.reset();
      return false;
    }
    glGenVertexArrays(1, &copyVao);
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int use = s > 1 ? std::min(s, static_cast<int>(maxSamples)) : 0;
  // Without multisampling the 3D view draws into the texture itself, in the window's byte order; a
  // multisampled picture resolves only into the order it is drawn in.
  bool ok = WindowOrderTexture::MakeDrawable(w, h, use <= 1, texture, use > 1 ? resolveFramebuffer : framebuffer);
  if (use > 1) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }
  filter = GL_NEAREST;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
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

void OffscreenTarget::CopyToWindow(int windowWidth, int windowHeight, bool smooth) {
  glDisable(GL_SCISSOR_TEST);
  if (samples > 1) {
    // A multisampled picture resolves only into a buffer of its own size: into the texture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  copy->Use();
  copy->Set("u_picture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Texel for pixel at the window's size; scaled up, filtered or in blocks.
  const int want = smooth && (windowWidth != width || windowHeight != height) ? GL_LINEAR : GL_NEAREST;
  if (want != filter) {
    filter = want;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  glBindVertexArray(copyVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

void OffscreenTarget::BlitUpsideDownToWindow() {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace rr
