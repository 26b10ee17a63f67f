// stb's image reader and writer, compiled here with internal linkage so no other unit clashes.
#include "desktop/image/ImageFiles.h"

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

#include <cstdio>
#include <cstring>
#include <vector>

namespace rr {

PixelImage ImageFiles::Load(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return {};
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return img;
}

namespace {
// stb's own file writer does not look at fwrite's and fclose's results: a full disk wrote nothing
// and "succeeded". The PNG is made in memory and written here, every step checked.
bool WritePngFile(const std::string& file, const unsigned char* pixels, int w, int h, int channels) {
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(pixels, w * channels, w, h, channels, &length);
  if (!png) return false;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  bool ok = f && std::fwrite(png, 1, static_cast<size_t>(length), f) == static_cast<size_t>(length);
  if (f) ok = std::fclose(f) == 0 && ok;
  STBIW_FREE(png);
  return ok;
}
}  // namespace

bool ImageFiles::WritePng(const std::string& file, const PixelImage& image) {
  if (image.Empty()) return false;
  stbi_write_png_compression_level = 9;
  bool opaque = true;
  for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
  if (!opaque) return WritePngFile(file, image.rgba.data(), image.width, image.height, 4);
  // Screenshots are opaque: without the alpha channel the file is a good deal smaller.
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  for (size_t p = 0, q = 0; q < rgb.size(); p += 4, q += 3) std::memcpy(&rgb[q], &image.rgba[p], 3);
  return WritePngFile(file, rgb.data(), image.width, image.height, 3);
}

}  // namespace rr
