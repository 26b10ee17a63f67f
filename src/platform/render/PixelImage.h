// An image in memory: RGBA bytes, rows top to bottom. What the game paints on the CPU (built-in
// textures, zone marks, level pictures) before a backend makes a texture of it.
#pragma once

#include <cstdint>
#include <vector>

namespace rr {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
  bool Empty() const { return width == 0 || height == 0; }
  uint8_t* At(int x, int y) { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

}  // namespace rr
