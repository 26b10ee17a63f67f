// A framebuffer the 3D view draws into instead of the window's: multisampled (smooth edges on GPUs
// whose window has no multisampling) or smaller than the window (fewer pixels to fill on a
// software renderer), then copied to the window's framebuffer. The picture ends in a texture that
// one full-window triangle draws: a scaled framebuffer blit into the window's own format is a
// slow path on software renderers (dearer than drawing the 3D view at full size).
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace rr {

class GlProgram;

class OffscreenTarget {
 public:
  OffscreenTarget();
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // (Re)creates the buffers when the size or the samples change; false when the driver refuses
  // them (then draw straight into the window).
  bool Prepare(int width, int height, int samples);
  void Bind() const;
  // Copies the picture into the window's framebuffer of the given size (scaled with filtering
  // when the sizes differ) and leaves that framebuffer bound.
  void CopyToWindow(int windowWidth, int windowHeight);
  void Release();

  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }

 private:
  unsigned framebuffer = 0, color = 0, depth = 0;
  // Without multisampling `color` is this texture; a multisampled picture is resolved into it.
  unsigned texture = 0, resolveFramebuffer = 0;
  std::unique_ptr<GlProgram> copy;
  unsigned copyVao = 0;
  int width = 0, height = 0, samples = 0;
  int asked = 0;  // the samples asked for (the driver may give fewer)
  int refused[3] = {-1, -1, -1};  // width, height and samples the driver last refused
};

}  // namespace rr
