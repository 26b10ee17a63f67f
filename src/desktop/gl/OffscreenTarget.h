// A framebuffer the 3D view draws into instead of the window's, with a depth buffer of its own:
// multisampled (smooth edges on GPUs whose window has no multisampling), smaller than the window
// (fewer pixels to fill on a software renderer), or of the window's size, as the game's window has
// no depth buffer. The picture ends in a texture in the window's byte order. Scaled or resolved,
// one window-sized rectangle draws it, which a software renderer fills a row at a time. At the
// window's size it is drawn upside down and blitted back the right way up: the window's rows run
// the other way from a framebuffer object's, so that blit is a plain copy of rows there. In blocks
// on a software renderer the picture is enlarged on the CPU into a texture of the window's size,
// which reaches the window by that plain copy too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
  // them.
  bool Prepare(int width, int height, int samples);
  void Bind() const;
  // Copies the picture into the window's framebuffer of the given size and leaves that framebuffer
  // bound. Scaled up, it is filtered when `smooth`; otherwise each of its pixels becomes a block.
  void CopyToWindow(int windowWidth, int windowHeight, bool smooth);
  // For a single-sampled picture of the window's size drawn upside down (its first row the top
  // of the view): copies it into the window's framebuffer the right way up and leaves that bound.
  void BlitUpsideDownToWindow();
  // The same picture as CopyToWindow in blocks, made another way for a software renderer, whose
  // scaled copy shades every pixel of the window: the picture is read back, enlarged here and
  // copied into the window as rows. Leaves the window's framebuffer bound. False, with nothing
  // drawn, for a multisampled picture or when the driver lacks what it takes.
  bool EnlargeToWindow(int windowWidth, int windowHeight);
  void Release();

  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }

 private:
  void ReleaseEnlarged();

  unsigned framebuffer = 0, color = 0, depth = 0;
  // Without multisampling `color` is this texture; a multisampled picture is resolved into it.
  unsigned texture = 0, resolveFramebuffer = 0;
  std::unique_ptr<GlProgram> copy;
  unsigned copyVao = 0;
  int filter = 0;  // the texture's filter for the scaled copy
  unsigned pixelFormat = 0;  // the texture's, as read and written
  // EnlargeToWindow's picture of the window's size, stored top row first, and its memory: the
  // picture read back, a band of enlarged rows, and the texel column of each window column (made
  // with the texture: the picture's size changes only with a new target).
  unsigned enlarged = 0, enlargedFramebuffer = 0;
  int enlargedWidth = 0, enlargedHeight = 0;
  std::vector<uint32_t> picture, band;
  std::vector<int> columns;
  int width = 0, height = 0, samples = 0;
  int asked = 0;  // the samples asked for (the driver may give fewer)
  int refused[3] = {-1, -1, -1};  // width, height and samples the driver last refused
};

}  // namespace rr
