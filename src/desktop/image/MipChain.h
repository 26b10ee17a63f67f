// Mipmap levels made on the CPU by 2 x 2 box filtering. Asking the driver to generate them costs
// a software renderer a shader compile at start-up; this is a few milliseconds of plain loops.
#pragma once

#include <cstdint>
#include <vector>

namespace rr {

class MipChain {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // `channels` bytes a pixel, rows packed
  };

  // The next smaller level: half the size (at least 1 x 1), each pixel the mean of the 2 x 2 (or
  // 2 x 1, 1 x 2) pixels it covers, rounded to nearest.
  static Level Half(const uint8_t* pixels, int width, int height, int channels);

  // Every level below `pixels` down to 1 x 1, largest first: plain CPU work, for any thread.
  static std::vector<Level> Smaller(const uint8_t* pixels, int width, int height, int channels);

  // Uploads `pixels` as level 0 of the bound GL_TEXTURE_2D and every smaller level down to 1 x 1.
  static void Upload(const uint8_t* pixels, int width, int height, int channels, unsigned internalFormat,
                     unsigned format);
  // The same with the smaller levels made beforehand (by Smaller, on another thread); levels that
  // do not continue the chain are made again here.
  static void Upload(const uint8_t* pixels, int width, int height, int channels, unsigned internalFormat,
                     unsigned format, const std::vector<Level>& smaller);
};

}  // namespace rr
