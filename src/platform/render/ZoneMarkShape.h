// The shape of each zone kind's mark, as a test of a point: the same shape for the mark drawn in
// the zone in play and for the zone on a level's picture.
#pragma once

#include "platform/render/MeshRenderer.h"

namespace rr {

class ZoneMarkShape {
 public:
  // True where the mark covers the point (x right, y up, both -1..1; the top is the zone's
  // forward side).
  static bool Covers(ZoneMark mark, float x, float y);
};

}  // namespace rr
