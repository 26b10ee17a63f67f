// Cutting a level plane along the square around the eye that the fog leaves clear.
#include "desktop/render/FogClearPlane.h"

#include <algorithm>
#include <cmath>

namespace rr {

bool FogClearPlane::Make(const Mat4& model, const Vec3& eye, float fogStart, std::vector<MeshVertex>& out, Cut& cut) {
  const Vec3 x{model[0]}, z{model[2]};
  const float lx = glm::length(x), lz = glm::length(z);
  if (lx < 1e-4f || lz < 1e-4f || std::abs(x.y) > 1e-4f * lx || std::abs(z.y) > 1e-4f * lz) return false;
  const float h = eye.y - model[3].y;
  if (fogStart * fogStart <= h * h) return false;
  // Every point of a square of half-side a round the foot of the eye is within sqrt(2 a^2 + h^2)
  // of the eye: a little less than the fog's start, for the rounding of what is drawn.
  const float a = std::sqrt((fogStart * fogStart - h * h) * 0.5f) * 0.999f;
  const Vec2 foot{eye.x - model[3].x, eye.z - model[3].z};
  const float u = glm::dot(foot, Vec2(x.x, x.z)) / (lx * lx), v = glm::dot(foot, Vec2(z.x, z.z)) / (lz * lz);
  const float xs[4] = {-0.5f, std::clamp(u - a / lx, -0.5f, 0.5f), std::clamp(u + a / lx, -0.5f, 0.5f), 0.5f};
  const float zs[4] = {-0.5f, std::clamp(v - a / lz, -0.5f, 0.5f), std::clamp(v + a / lz, -0.5f, 0.5f), 0.5f};
  if (xs[1] >= xs[2] || zs[1] >= zs[2]) return false;

  // The grid's corners, worked out once each so that neighbouring pieces meet exactly; uvs as the
  // unit plane has them (u from +X to -X, v from +Z to -Z).
  MeshVertex corner[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      corner[i][j] = {Vec3(model * Vec4(xs[i], 0.0f, zs[j], 1.0f)), {0.0f, 1.0f, 0.0f}, {0.5f - xs[i], 0.5f - zs[j]}};
  auto piece = [&](int i, int j) {
    if (xs[i] >= xs[i + 1] || zs[j] >= zs[j + 1]) return 0;
    const MeshVertex& a0 = corner[i][j];
    const MeshVertex& a1 = corner[i + 1][j];
    const MeshVertex& a2 = corner[i + 1][j + 1];
    const MeshVertex& a3 = corner[i][j + 1];
    out.insert(out.end(), {a0, a1, a2, a0, a2, a3});
    return 6;
  };
  cut.clearFirst = static_cast<int>(out.size());
  cut.clearCount = piece(1, 1);
  cut.fogFirst = static_cast<int>(out.size());
  cut.fogCount = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 1 || j != 1) cut.fogCount += piece(i, j);
  return true;
}

}  // namespace rr
