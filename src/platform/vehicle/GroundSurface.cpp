/*
 * Finds which ground kind lies under a world point and turns a kind's numbers into a force against
 * a rolling wheel.
 */
#include "platform/vehicle/GroundSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace rr {

float GroundSurface::Kind::Resistance(float weightNewtons, float kmh) const {
  // Shares of 0.02 and 0.01 at 36 km/h give 0.056, so 10000 N of weight meets 560 N.
  const float share = rollingResistance + speedResistance * std::fabs(kmh) / 10.0f;
  return std::max(0.0f, share * weightNewtons);
}

const GroundSurface::Kind& GroundSurface::At(const Vec3& worldPoint) const {
  if (patches.empty()) return ground;
  const Vec3 local = GetTransform().InverseTransformPoint(worldPoint);
  for (auto p = patches.rbegin(); p != patches.rend(); ++p) {
    const float yaw = glm::radians(p->yaw);
    const Vec2 d = Vec2(local.x, local.z) - p->center;
    // Turns the offset into the patch's own axes: at yaw 90, along is d.x and across is -d.y.
    const float along = d.x * std::sin(yaw) + d.y * std::cos(yaw);
    const float across = d.x * std::cos(yaw) - d.y * std::sin(yaw);
    if (std::fabs(across) <= p->size.x * 0.5f && std::fabs(along) <= p->size.y * 0.5f) return p->kind;
  }
  return ground;
}

}  // namespace rr
