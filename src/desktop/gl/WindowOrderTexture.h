// Texture storage in the window's byte order (blue, green, red, alpha) where the driver offers it.
// A software renderer copies or blends such a texture into the window a row at a time; from the
// usual order (red first) it converts every pixel on the way.
#pragma once

namespace rr {

class WindowOrderTexture {
 public:
  // Makes a colour texture of the given size (nearest texels, clamped at the edges) and a
  // framebuffer that draws into it, and leaves that framebuffer bound. The texture is in the
  // window's order when `windowOrder` and the driver can draw into it, else in the usual one.
  // False when the driver refuses the framebuffer (the caller deletes both). `pixelFormat`, when
  // given, is set to the format its pixels are read and written in (GL_BGRA_EXT or GL_RGBA).
  static bool MakeDrawable(int width, int height, bool windowOrder, unsigned& texture, unsigned& framebuffer,
                           unsigned* pixelFormat = nullptr);
};

}  // namespace rr
