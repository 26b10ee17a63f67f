// Plane extraction from a combined matrix (rows of clip space added and subtracted).
#include "platform/render/Frustum.h"

#include <cmath>

namespace rr {

Frustum Frustum::FromViewProjection(const Mat4& m) {
  // glm is column-major: row i of the matrix is (m[0][i], m[1][i], m[2][i], m[3][i]).
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  Frustum f;
  f.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (Vec4& p : f.planes) {
    const float len = glm::length(Vec3(p));
    if (len > 0.0f) p /= len;
  }
  f.everything = false;
  return f;
}

bool Frustum::SphereVisible(const Vec3& centre, float radius) const {
  if (everything) return true;
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace rr
