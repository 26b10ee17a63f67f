// Renderbuffers, the resolve and the copy to the window (its shaders: shaders/ beside this file).
#include "desktop/gl/OffscreenTarget.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "desktop/gl/GlProgram.h"
#include "desktop/gl/WindowOrderTexture.h"
#include "desktop/gl/shaders/copy.frag.h"
#include "desktop/gl/shaders/copy.vert.h"

namespace rr {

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
  ReleaseEnlarged();
}

void OffscreenTarget::ReleaseEnlarged() {
  if (enlargedFramebuffer) glDeleteFramebuffers(1, &enlargedFramebuffer);
  if (enlarged) glDeleteTextures(1, &enlarged);
  enlarged = enlargedFramebuffer = 0;
  enlargedWidth = enlargedHeight = 0;
  std::vector<uint32_t>().swap(picture);
  std::vector<uint32_t>().swap(band);
  std::vector<int>().swap(columns);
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
    if (!copy->Build(shaders::kCopyVert, shaders::kCopyFrag, error)) {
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
  bool ok = WindowOrderTexture::MakeDrawable(w, h, use <= 1, texture, use > 1 ? resolveFramebuffer : framebuffer, &pixelFormat);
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

bool OffscreenTarget::EnlargeToWindow(int windowWidth, int windowHeight) {
  if (!framebuffer || samples > 1 || windowWidth <= 0 || windowHeight <= 0) return false;
  if (!enlarged || windowWidth != enlargedWidth || windowHeight != enlargedHeight) {
    ReleaseEnlarged();
    if (pixelFormat == GL_BGRA_EXT && !GlApi::HasExtension("GL_EXT_read_format_bgra")) return false;
    unsigned format = 0;
    const bool ok = WindowOrderTexture::MakeDrawable(windowWidth, windowHeight, true, enlarged, enlargedFramebuffer, &format);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Read and written in one format, the picture is copied as it is.
    if (!ok || format != pixelFormat) {
      ReleaseEnlarged();
      return false;
    }
    enlargedWidth = windowWidth;
    enlargedHeight = windowHeight;
    // Each window pixel takes the texel under its centre, as the copy in blocks samples it.
    columns.resize(static_cast<size_t>(windowWidth));
    for (int x = 0; x < windowWidth; ++x)
      columns[static_cast<size_t>(x)] = std::min(width - 1, (2 * x + 1) * width / (2 * windowWidth));
  }
  const int w = width, h = height, ww = windowWidth, wh = windowHeight;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  picture.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, pixelFormat, GL_UNSIGNED_BYTE, picture.data());
  // Top row first (the blit below turns it the right way up, as a plain copy of rows), a band of
  // rows at a time; a row that takes the same texels as the one before is a copy of it.
  constexpr int kBand = 64;
  band.resize(static_cast<size_t>(ww) * kBand);
  glBindTexture(GL_TEXTURE_2D, enlarged);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  int previous = -1;
  for (int first = 0; first < wh; first += kBand) {
    const int rows = std::min(kBand, wh - first);
    for (int i = 0; i < rows; ++i) {
      const int y = wh - 1 - (first + i);  // counted from the bottom, as GL counts
      const int sourceRow = std::min(h - 1, (2 * y + 1) * h / (2 * wh));
      uint32_t* out = &band[static_cast<size_t>(i) * static_cast<size_t>(ww)];
      if (sourceRow == previous) {
        std::memcpy(out, i > 0 ? out - ww : &band[static_cast<size_t>(kBand - 1) * static_cast<size_t>(ww)],
                    static_cast<size_t>(ww) * sizeof(uint32_t));
        continue;
      }
      previous = sourceRow;
      const uint32_t* in = &picture[static_cast<size_t>(sourceRow) * static_cast<size_t>(w)];
      for (int x = 0; x < ww; ++x) out[x] = in[columns[static_cast<size_t>(x)]];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, ww, rows, pixelFormat, GL_UNSIGNED_BYTE, band.data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, enlargedFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, wh, ww, 0, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  return true;
}

}  // namespace rr
