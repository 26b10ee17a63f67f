// stb's image reader and writer, compiled here with internal linkage so no other unit clashes.
#include "desktop/ImageFiles.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace rr {

PixelImage ImageFiles::Load(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb expand every picture to RGBA; `channels` receives the file's
  // own count and is not used. A file that cannot be read or decoded yields an empty image.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return {};
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return img;
}

// Rows are written top to bottom and tightly packed, hence the stride of width * 4 bytes. False
// for an empty image or a failed write.
bool ImageFiles::WritePng(const std::string& file, const PixelImage& image) {
  if (image.Empty()) return false;
  return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace rr
