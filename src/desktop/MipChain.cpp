// Box-filtered mip levels and their upload.
#include "desktop/MipChain.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace rr {

// Averages each 2x2 block per channel. An odd side rounds down and its last row or column is left
// out: width 5 becomes 2, reading columns 0 to 3.
MipChain::Level MipChain::Half(const uint8_t* src, int w, int h, int channels) {
  Level out;
  out.width = std::max(1, w / 2);
  out.height = std::max(1, h / 2);
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * static_cast<size_t>(channels));
  // A side of 1 cannot halve: that direction takes one source pixel instead of two.
  const int sx = w > 1 ? 2 : 1, sy = h > 1 ? 2 : 1;
  const int count = sx * sy;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int dy = 0; dy < sy; ++dy)
          for (int dx = 0; dx < sx; ++dx)
            sum += src[(static_cast<size_t>(y * sy + dy) * static_cast<size_t>(w) + static_cast<size_t>(x * sx + dx)) *
                           static_cast<size_t>(channels) +
                       static_cast<size_t>(c)];
        // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3,
        // where plain division would give 2.
        out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                       static_cast<size_t>(channels) +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + count / 2) / count);
      }
  return out;
}

// Fills the texture currently bound to GL_TEXTURE_2D, level by level down to 1x1: 5x2, 2x1, 1x1.
void MipChain::Upload(const uint8_t* pixels, int w, int h, int channels, unsigned internalFormat, unsigned format) {
  // Rows are packed without padding; the default alignment of 4 would misread one- or
  // three-channel rows whose byte length is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  Level previous, level;
  const uint8_t* from = pixels;
  int lw = w, lh = h;
  for (int i = 1; lw > 1 || lh > 1; ++i) {
    level = Half(from, lw, lh, channels);
    glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(internalFormat), level.width, level.height, 0, format,
                 GL_UNSIGNED_BYTE, level.pixels.data());
    lw = level.width;
    lh = level.height;
    previous = std::move(level);  // the next level reads this one
    // The move replaced the buffer `from` pointed into, so it must be set again before the next
    // pass.
    from = previous.pixels.data();
  }
}

}  // namespace rr
