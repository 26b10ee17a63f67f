// The picture of a level from above, drawn on the CPU from its file alone (no window, no GPU):
// ground, roads, props, zones in their kind's colour with their kind's mark (the same marks the
// zones carry in the game), hurdles striped, coins, the route from the spawn through its points in
// order with each point numbered, and the spawn as an arrow pointing the truck's way. North (+z)
// is up and, as seen from above, +x is on the left. Small pictures (the level select's) draw roads
// and zones no thinner than a few pixels, marks and coins in proportion, and leave out the route.
#pragma once

#include "content/LevelLayout.h"
#include "platform/render/PixelImage.h"

namespace rr {

class LevelMapPainter {
 public:
  // The longest side of the picture, pixels (the level's used area plus a margin is fitted to it).
  static constexpr int kDefaultSize = 900;

  // Below this long side the route is left out (its line and numbers would cover the level).
  static constexpr int kNumberedSize = 400;

  static PixelImage Paint(const LevelLayout& level, int longSide = kDefaultSize);
  // Exactly width x height pixels: the level's used area, widened to that shape and centred.
  static PixelImage PaintFitted(const LevelLayout& level, int width, int height);
};

}  // namespace rr
