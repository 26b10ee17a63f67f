// The picture of a level from above, drawn on the CPU from its file alone (no window, no GPU):
// ground, roads, props, zones in their kind's colour with their kind's mark (the same marks the
// zones carry in the game), hurdles striped, coins, the route from the spawn through its points in
// order with each point numbered, and the spawn as an arrow pointing the truck's way. North (+z)
// is up and, as seen from above, +x is on the left.
#pragma once

#include <string>

#include "content/LevelLayout.h"
#include "desktop/ProceduralTextures.h"

namespace rr {

class LevelMapPainter {
 public:
  // The longest side of the picture, pixels (the level's used area plus a margin is fitted to it).
  static constexpr int kDefaultSize = 900;

  static PixelImage Paint(const LevelLayout& level, int longSide = kDefaultSize);

  // `rigrun --map FILE --out PNG`: reads the level file (relative to `root`), writes the picture.
  // Returns the exit code; prints the error line on failure.
  static int WriteMap(const std::string& root, const std::string& levelFile, const std::string& png);
};

}  // namespace rr
