// The land round a level's ground, drawn only: a ring of gentle hills that starts flat at the
// ground's edge and rises away from it, so the world does not stop at a straight line in the fog.
// One primitive of grass-coloured vertices (darker in the folds, drier on the crests), a few
// hundred triangles; nothing of it collides, the drivable ground stays the level file's.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Model.h"

namespace rr {

class GroundHills {
 public:
  // Metres the ring reaches out past the ground's edge.
  static constexpr float kReach = 320.0f;
  // The ring round a ground of `groundSize` (x, z) centred on the origin; `seed` varies the crests.
  static std::shared_ptr<const ModelPrimitive> Ring(Vec2 groundSize, uint32_t seed);
  // The hills' height at a point outside the ground (0 on and near the ground).
  static float HeightAt(Vec2 groundSize, uint32_t seed, Vec2 point);
};

}  // namespace rr
