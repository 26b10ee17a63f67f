#include "content/LevelLayout.h"

#include <cmath>

namespace rr {

namespace {

// The rectangle's own axes on the ground: right and forward, for a yaw in degrees about the up axis
// (the same turn Transform::SetLocalEulerAngles gives).
void Axes(float yawDegrees, Vec2& right, Vec2& forward) {
  const float y = glm::radians(yawDegrees);
  right = Vec2(std::cos(y), -std::sin(y));
  forward = Vec2(std::sin(y), std::cos(y));
}

}  // namespace

std::vector<Vec2> FootprintCorners(const LevelLayout::Footprint& a) {
  Vec2 r, f;
  Axes(a.yaw, r, f);
  const Vec2 hr = r * (a.size.x * 0.5f), hf = f * (a.size.y * 0.5f);
  return {a.center - hr - hf, a.center + hr - hf, a.center + hr + hf, a.center - hr + hf};
}

bool FootprintHolds(const LevelLayout::Footprint& a, Vec2 point) {
  Vec2 r, f;
  Axes(a.yaw, r, f);
  const Vec2 d = point - a.center;
  return std::fabs(glm::dot(d, r)) <= a.size.x * 0.5f && std::fabs(glm::dot(d, f)) <= a.size.y * 0.5f;
}

bool FootprintsOverlap(const LevelLayout::Footprint& a, const LevelLayout::Footprint& b) {
  // Separating axes: the two axes of each rectangle.
  const auto ca = FootprintCorners(a), cb = FootprintCorners(b);
  for (const auto* shape : {&a, &b}) {
    Vec2 axes[2];
    Axes(shape->yaw, axes[0], axes[1]);
    for (const Vec2& axis : axes) {
      float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
      for (const Vec2& p : ca) minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
      for (const Vec2& p : cb) minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
      if (maxA <= minB + 1e-3f || maxB <= minA + 1e-3f) return false;
    }
  }
  return true;
}

}  // namespace rr
