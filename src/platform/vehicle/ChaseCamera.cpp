/*
 * Each late frame eases the camera towards a pose behind and above the target, then shortens its
 * distance if something stands between it and the point it looks at. OnLateFrame first updates
 * what that pose depends on, namely distance and height during a trailer refocus, the look-back
 * blend and the orbit angle, and only then asks WantedPose for the goal. The refocus writes to
 * distance and height themselves, so the wider framing stays after its time runs out.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

namespace {
constexpr float kSnapDistance = 60.0f;

// An object without bounds counts as size 0, as does everything when there is no physics world.
float LargestExtent(PhysicsWorld* physics, const SceneObject& o) {
  if (!physics) return 0.0f;
  auto b = physics->Bounds(o);
  if (!b) return 0.0f;
  const Vec3 e = b->Extents();
  return std::max({e.x, e.y, e.z});
}
}  // namespace

// Calling again during a refocus switches to the new trailer and restarts the full time.
void ChaseCamera::RefocusOnTrailer(SceneObject& trailer) {
  refocusTrailer.Reset(&trailer);
  refocusLeft = refocusSeconds;
}

// Needs a live target, which WantedPose checks before calling. A target pointing straight up or
// down has no heading, so kForward stands in. With a lookAhead of 4 the point lies 4 ahead at
// blend 0, on the target at 0.5 and 4 behind at 1.
Vec3 ChaseCamera::LookPoint() const {
  const Transform& t = target->transform;
  Vec3 flat = t.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Looking back, the look point moves behind the truck as the camera swings round.
  return t.Position() + kUp * lookHeight + flat * (lookAhead * (1.0f - 2.0f * lookBackBlend));
}

bool ChaseCamera::WantedPose(Vec3& position, Quat& rotation) const {
  SceneObject* t = target.Get();
  if (!t) return false;
  const Vec3 targetPos = t->transform.Position();
  // Only the heading counts, so the camera does not rise and dip as the truck pitches on slopes.
  Vec3 flat = t->transform.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Positive orbit moves the camera round to the target's right.
  const float yaw = orbitYaw + 180.0f * lookBackBlend;
  const Vec3 back = glm::angleAxis(glm::radians(yaw), kUp) * (-flat);
  position = targetPos + back * distance + kUp * height;
  const Vec3 look = LookPoint() - position;
  rotation = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : Quat(1, 0, 0, 0);
  return true;
}

// pulledDistance is negative while nothing blocks the view. With a full distance of 10, a hit at 6
// and a margin of 0.5, the camera goes to 5.5 at once; when the way clears it moves out at
// pullOutSpeed until it reaches 10 and the value returns to -1.
Vec3 ChaseCamera::PullIn(const Vec3& look, const Vec3& wanted, float dt) {
  auto* physics = avoidObstacles ? PhysicsWorld::Of(GetWorld()) : nullptr;
  const Vec3 ray = wanted - look;
  const float full = glm::length(ray);
  if (!physics || full < 1e-3f) return wanted;
  float allowed = full;
  if (auto hit = physics->Raycast(look, ray / full, full, {.hitTriggers = false, .ignore = target.Get()}))
    allowed = std::max(hit->distance - pullInMargin, 1.0f);
  // In at once (never through the wall), out again smoothly.
  if (pulledDistance < 0.0f || allowed < pulledDistance) pulledDistance = allowed;
  else pulledDistance = std::min(allowed, pulledDistance + pullOutSpeed * dt);
  if (pulledDistance >= full) {
    pulledDistance = -1.0f;
    return wanted;
  }
  return look + ray / full * pulledDistance;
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
      float wantDistance = size * trailerDistanceFactor, wantHeight = size * trailerHeightFactor;
      // Clear of the trailer: behind its back end and above its top.
      if (auto b = physics ? physics->Bounds(*trailer) : std::nullopt) {
        Vec3 flat = t->transform.Forward();
        flat.y = 0.0f;
        flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
        float reach = 0.0f;
        // Bits 0 and 1 of i choose the x and z side of the box. Projected onto the backward
        // heading, the farthest corner gives how far the trailer reaches behind the truck's
        // origin.
        for (int i = 0; i < 8; ++i) {
          const Vec3 corner((i & 1) ? b->max.x : b->min.x, 0.0f, (i & 2) ? b->max.z : b->min.z);
          reach = std::max(reach, glm::dot(Vec3(corner.x, 0.0f, corner.z) - t->transform.Position() * Vec3(1, 0, 1), -flat));
        }
        wantDistance = std::max(wantDistance, reach + trailerClearBehind);
        wantHeight = std::max(wantHeight, b->max.y - t->transform.Position().y + trailerClearAbove);
      }
      // Capped at 1 so that a very long frame lands on the goal and does not overshoot it.
      const float k = std::min(dt, 1.0f);
      distance += (wantDistance - distance) * k;
      height += (wantHeight - height) * k;
    }
  }
  if (lookBackSeconds > 0.0f) {
    const float step = dt / lookBackSeconds;
    lookBackBlend = std::clamp(lookBackBlend + (lookBack ? step : -step), 0.0f, 1.0f);
  }
  if (!orbitHeld && orbitYaw != 0.0f) {
    const float step = orbitReturnSpeed * dt;
    // Ends at exactly 0 once within one step; otherwise the angle would keep jumping from side to
    // side.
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
  // The exponential makes the easing independent of frame rate: at sharpness 5 a frame of 0.02 s
  // covers about 9.5% of the gap, and a frame of 0 s covers nothing.
  const float blend = 1.0f - std::exp(-followSharpness * dt);
  Transform& tr = GetTransform();
  const Vec3 lookPoint = LookPoint();
  // The obstacle test takes the smoothed position, since that is where the camera will actually
  // stand. The rotation is then worked out again from there, because q is only right at p.
  const Vec3 pos = PullIn(lookPoint, glm::mix(tr.Position(), p, blend), dt);
  const Vec3 look = lookPoint - pos;
  tr.SetPositionAndRotation(pos, glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : q);
}

}  // namespace rr
