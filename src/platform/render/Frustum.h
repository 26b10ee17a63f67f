// The six planes of a view volume, for leaving out what the camera cannot see.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace rr {

class Frustum {
 public:
  // Planes of a projection * view matrix (OpenGL clip space, -w <= x, y, z <= w). The default
  // frustum sees everything.
  static Frustum FromViewProjection(const Mat4& viewProjection);

  // False only when the sphere lies wholly outside one of the planes; a sphere that merely
  // touches the volume counts as visible.
  bool SphereVisible(const Vec3& centre, float radius) const;

 private:
  // Each plane as (normal, distance) with the normal pointing inwards and unit length.
  std::array<Vec4, 6> planes{};
  bool everything = true;
};

}  // namespace rr
