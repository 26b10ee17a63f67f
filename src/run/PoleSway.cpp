#include "run/PoleSway.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

float PoleSway::YawAt(double seconds) const {
  const double w = 6.283185307 * frequency;
  // Two swings that beat against each other, so the wind does not look like a pendulum.
  return amplitude * static_cast<float>(0.7 * std::sin(w * seconds + phase) + 0.3 * std::sin(2.3 * w * seconds + 1.7 * phase));
}

void PoleSway::OnStart() {
  rest = GetTransform().LocalRotation();
}

void PoleSway::OnFrame() {
  const double t = GetWorld().time.time;
  const float yaw = YawAt(t);
  const float flutter = 0.35f * YawAt(t * 2.1 + 0.4);
  GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), kUp) * rest *
                                  glm::angleAxis(glm::radians(flutter), Vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace rr
