// What the window tests ask of a rendered picture, and whether a window can be opened at all.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "desktop/image/ImageFiles.h"
#include "desktop/system/SdlWindow.h"

namespace rr {

// True when a window can be opened here; otherwise `why` says what is missing.
inline bool DisplayAvailable(std::string& why) {
  SdlWindow probe;
  WindowSettings s;
  s.width = 64;
  s.height = 64;
  s.hidden = true;
  return probe.Open(s, why);
}

// Share of the picture taken by its most common colour (channels quantised to 16 levels), and
// the number of distinct quantised colours.
struct ColourSpread {
  double dominantShare = 1.0;
  size_t distinct = 0;
};

inline ColourSpread SpreadOf(const PixelImage& img) {
  std::map<uint32_t, size_t> counts;
  size_t total = 0, most = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const uint8_t* p = img.At(x, y);
      const uint32_t key = (uint32_t(p[0] >> 4) << 8) | (uint32_t(p[1] >> 4) << 4) | uint32_t(p[2] >> 4);
      most = std::max(most, ++counts[key]);
      ++total;
    }
  ColourSpread s;
  if (total) s.dominantShare = static_cast<double>(most) / static_cast<double>(total);
  s.distinct = counts.size();
  return s;
}

}  // namespace rr
