// Where a level's roads are drawn: each road as a plane a little longer than its segment, so that
// joined segments leave no gap at a bend, or cut at the edge of the road it ends on (a T-junction);
// and the patches of plain asphalt that keep the edge lines out of where roads meet (over a joint
// of two road ends, and along a through road's edge over the mouth of a road ending on its side).
#pragma once

#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "platform/core/Math.h"

namespace rr {

class RoadJoinGeometry {
 public:
  // A flat rectangle on the ground, drawn with a road texture.
  struct Plane {
    std::string name;       // "Road 2", "Joint 0", "Mouth 1"
    Vec3 position{0.0f};    // its centre, just above the ground
    float yaw = 0.0f;       // degrees; its length runs along its forward
    Vec2 size{1.0f};        // width across, length along
    std::string texture;
    Vec2 textureScale{1.0f};
    Vec2 textureOffset{0.0f};
  };

  // The roads first, in file order, then the joints, then the mouths.
  static std::vector<Plane> Planes(const std::vector<LevelFile::Road>& roads);
};

}  // namespace rr
