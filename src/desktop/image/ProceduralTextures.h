// Textures the game draws without image files: ground and road surfaces, hazard stripes, the
// marks of zones, soft shadow and particle blobs. Pure CPU pixels, uploaded by the TextureCache.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelImage.h"

namespace rr {

class ProceduralTextures {
 public:
  // asphalt, road, grass, concrete, checker, stripes, dirt, sand, water, gravel, tracks, clouds,
  // shadow, particle;
  // an empty image for any other name.
  static PixelImage Make(std::string_view name);
  // White mark of the zone kind on a transparent square (tinted when drawn); the top of the
  // image is the zone's forward side.
  static PixelImage ZoneMarkImage(ZoneMark mark, int size = 256);
  // True where the mark covers the point (x right, y up, both -1..1): ZoneMarkShape::Covers.
  static bool ZoneMarkCovers(ZoneMark mark, float x, float y);
};

}  // namespace rr
