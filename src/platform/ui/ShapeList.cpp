/*
 * Builds a turned rectangle as a convex polygon, rotating its four corners about the origin in
 * order round the edge before moving them to the centre.
 */
#include "platform/ui/ShapeList.h"

#include <cmath>

namespace rr {

void ShapeList::Box(Vec2 centre, Vec2 size, float radians, Color c) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  const Vec2 h = size * 0.5f;
  std::vector<Vec2> p;
  for (const Vec2 corner : {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)})
    p.push_back(centre + Vec2(corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs));
  Polygon(std::move(p), c);
}

}  // namespace rr
