#include "run/CameraFollow.h"
#include "run/GameTags.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rr {

void CameraFollow::OnStart() {
  auto players = GetWorld().FindObjectsWithTag(GameTags::Player);
  vehicle = players.empty() ? nullptr : players.front();
}

void CameraFollow::OnLateFrame() {
  SceneObject* target = vehicle.Get();
  const float k = std::clamp(speed * GetWorld().time.deltaTime, 0.0f, 1.0f);
  if (!target || k <= 0.0f) return;
  Transform& t = GetTransform();
  const Vec3 to = target->transform.Position() - t.Position();
  if (glm::length(to) < 1e-4f) return;
  // glm's look rotation looks along -Z; ours looks along +Z, so aim it at the opposite direction.
  const Vec3 dir = glm::normalize(to);
  const Vec3 up = std::abs(glm::dot(dir, kUp)) > 0.999f ? kForward : kUp;
  const Quat goal = glm::quatLookAt(-dir, up);
  t.SetRotation(glm::slerp(t.Rotation(), goal, k));
}

}  // namespace rr
