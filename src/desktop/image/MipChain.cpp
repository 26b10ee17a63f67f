// Box-filtered mip levels and their upload.
#include "desktop/image/MipChain.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>

namespace rr {

// Sides round down, so an odd last column or row is left out: 5 x 3 becomes 2 x 1, made from
// columns 0 to 3 and rows 0 and 1. `src` must hold w * h * channels bytes without row padding.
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
        // Adding half the count rounds to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) / 4 is 2. Four
        // times 255 still gives 255, so the cast loses nothing.
        out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                       static_cast<size_t>(channels) +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + count / 2) / count);
      }
  return out;
}

// Each level is made from the one before, not from the full picture. 8 x 2 gives 4 x 1, 2 x 1 and
// 1 x 1; a 1 x 1 picture gives an empty list.
std::vector<MipChain::Level> MipChain::Smaller(const uint8_t* pixels, int w, int h, int channels) {
  std::vector<Level> levels;
  const uint8_t* from = pixels;
  while (w > 1 || h > 1) {
    levels.push_back(Half(from, w, h, channels));
    w = levels.back().width;
    h = levels.back().height;
    from = levels.back().pixels.data();  // moving the vector later keeps each level's buffer
  }
  return levels;
}

void MipChain::Upload(const uint8_t* pixels, int w, int h, int channels, unsigned internalFormat, unsigned format) {
  Upload(pixels, w, h, channels, internalFormat, format, Smaller(pixels, w, h, channels));
}

void MipChain::Upload(const uint8_t* pixels, int w, int h, int channels, unsigned internalFormat, unsigned format,
                      const std::vector<Level>& smaller) {
  // Levels made for another picture size (or none) are no chain of this one.
  bool fits = true;
  size_t count = 0;
  // Walks the sizes by the same halving rule as Half; the two must change together, or good levels
  // would be rejected.
  for (int lw = w, lh = h; fits && (lw > 1 || lh > 1); ++count) {
    lw = std::max(1, lw / 2);
    lh = std::max(1, lh / 2);
    const size_t bytes = static_cast<size_t>(lw) * static_cast<size_t>(lh) * static_cast<size_t>(channels);
    fits = count < smaller.size() && smaller[count].width == lw && smaller[count].height == lh &&
           smaller[count].pixels.size() == bytes;
  }
  // Levels beyond 1 x 1 are refused as well.
  fits = fits && count == smaller.size();
  if (!fits) {
    // Goes at most one call deep, as Smaller makes exactly the sizes checked above.
    Upload(pixels, w, h, channels, internalFormat, format, Smaller(pixels, w, h, channels));
    return;
  }
  // Rows are packed: 5 pixels of 3 channels take 15 bytes, where GL's default alignment of 4 would
  // step 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // The list starts at half size, so entry i is GL level i + 1.
  for (size_t i = 0; i < smaller.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), static_cast<GLint>(internalFormat), smaller[i].width,
                 smaller[i].height, 0, format, GL_UNSIGNED_BYTE, smaller[i].pixels.data());
}

}  // namespace rr
