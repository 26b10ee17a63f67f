// Reading and writing PNG files (stb_image, stb_image_write).
#pragma once

#include <string>

#include "desktop/image/ProceduralTextures.h"

namespace rr {

class ImageFiles {
 public:
  // RGBA pixels of a PNG (or any format stb_image reads); empty on failure.
  static PixelImage Load(const std::string& file);
  // Writes RGBA pixels, rows top to bottom. False on failure.
  static bool WritePng(const std::string& file, const PixelImage& image);
};

}  // namespace rr
