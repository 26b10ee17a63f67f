#include "platform/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

namespace {
constexpr float kSnapDistance = 60.0f;

float LargestExtent(PhysicsWorld* physics, const SceneObject& o) {
  if (!physics) return 0.0f;
  auto b = physics->Bounds(o);
  if (!b) return 0.0f;
  const Vec3 e = b->Extents();
  return std::max({e.x, e.y, e.z});
}
}  // namespace

void ChaseCamera::RefocusOnTrailer(SceneObject& trailer) {
  refocusTrailer.Reset(&trailer);
  refocusLeft = refocusSeconds;
}

bool ChaseCamera::WantedPose(Vec3& position, Quat& rotation) const {
  SceneObject* t = target.Get();
  if (!t) return false;
  const Vec3 targetPos = t->transform.Position();
  Vec3 flat = t->transform.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Positive orbit moves the camera round to the target's right.
  const Vec3 back = glm::angleAxis(glm::radians(orbitYaw), kUp) * (-flat);
  position = targetPos + back * distance + kUp * height;
  const Vec3 look = targetPos + kUp * lookHeight - position;
  rotation = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : Quat(1, 0, 0, 0);
  return true;
}

void ChaseCamera::Snap() {
  Vec3 p;
  Quat q;
  if (!WantedPose(p, q)) return;
  GetTransform().SetPositionAndRotation(p, q);
  placed = true;
}

void ChaseCamera::OnLateFrame() {
  const float dt = GetWorld().time.deltaTime;
  if (refocusLeft > 0.0f) {
    refocusLeft -= dt;
    SceneObject* t = target.Get();
    SceneObject* trailer = refocusTrailer.Get();
    if (t && trailer) {
      auto* physics = PhysicsWorld::Of(GetWorld());
      const float size = LargestExtent(physics, *t) + LargestExtent(physics, *trailer);
      const float k = std::min(dt, 1.0f);
      distance += (size * trailerDistanceFactor - distance) * k;
      height += (size * trailerHeightFactor - height) * k;
    }
  }
  if (!orbitHeld && orbitYaw != 0.0f) {
    const float step = orbitReturnSpeed * dt;
    orbitYaw = std::fabs(orbitYaw) <= step ? 0.0f : orbitYaw - std::copysign(step, orbitYaw);
  }
  Vec3 p;
  Quat q;
  if (!WantedPose(p, q)) return;
  // The first frame, or after the target jumped (a respawn), there is nothing to smooth from.
  if (!placed || glm::distance(p, GetTransform().Position()) > kSnapDistance) {
    Snap();
    return;
  }
  const float blend = 1.0f - std::exp(-followSharpness * dt);
  Transform& tr = GetTransform();
  const Vec3 pos = glm::mix(tr.Position(), p, blend);
  const Vec3 look = target->transform.Position() + kUp * lookHeight - pos;
  tr.SetPositionAndRotation(pos, glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : q);
}

}  // namespace rr
