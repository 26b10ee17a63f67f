#include "platform/camera/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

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

Vec3 ChaseCamera::LookPoint() const {
  const Transform& t = target->transform;
  Vec3 flat = t.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Looking back, the look point moves behind the truck as the camera swings round.
  return t.Position() + kUp * lookHeight + flat * (lookAhead * (1.0f - 2.0f * lookBackBlend));
}

float ChaseCamera::SeeOverRigHeight() const {
  SceneObject* t = target.Get();
  if (!t || seeOverAhead <= 0.0f) return 0.0f;
  const Vec3 origin = t->transform.Position();
  Vec3 flat = t->transform.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Every drawn corner of the rig as (along its heading, above its origin).
  std::vector<Vec2>& corners = rigCorners;
  corners.clear();
  float front = 0.0f;
  t->GetComponentsInChildren(rigMeshes);
  for (const MeshRenderer* m : rigMeshes) {
    if (!m->visible) continue;
    const Mat4 box = m->MeshMatrix();
    for (int i = 0; i < 8; ++i) {
      const Vec3 c(box * glm::vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f));
      corners.emplace_back(glm::dot(c - origin, flat), c.y - origin.y);
      front = std::max(front, corners.back().x);
    }
  }
  // The sight line from the camera, `distance` behind, to the top of a thing `seeOverAhead` past
  // the front must pass over each corner between them.
  const float seen = front + seeOverAhead;
  float need = 0.0f;
  for (const Vec2& c : corners) {
    if (c.x <= -distance || c.x >= seen) continue;
    const float k = (c.x + distance) / (seen + distance);
    need = std::max(need, (c.y - seeOverHeight * k) / (1.0f - k));
  }
  return need;
}

Vec3 ChaseCamera::Pivot() const { return target->transform.Position() + kUp * lookHeight; }

bool ChaseCamera::WantedPose(Vec3& position, Quat& rotation) const {
  SceneObject* t = target.Get();
  if (!t) return false;
  const Vec3 targetPos = t->transform.Position();
  Vec3 flat = t->transform.Forward();
  flat.y = 0.0f;
  flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
  // Positive orbit moves the camera round to the target's right.
  const float yaw = orbitYaw + 180.0f * lookBackBlend;
  const Vec3 back = glm::angleAxis(glm::radians(yaw), kUp) * (-flat);
  position = targetPos + back * distance + kUp * WantedHeight();
  const Vec3 look = LookPoint() - position;
  rotation = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : Quat(1, 0, 0, 0);
  return true;
}

void ChaseCamera::FreeDistance(const Vec3& look, const Vec3& wanted, float& soft, float& hard) const {
  const Vec3 ray = wanted - look;
  const float full = glm::length(ray);
  soft = hard = full;
  auto* physics = avoidObstacles ? PhysicsWorld::Of(GetWorld()) : nullptr;
  if (!physics || full < 1e-3f) return;
  const RaycastOptions options{.hitTriggers = false, .ignore = target.Get()};
  const Vec3 dir = ray / full;
  if (auto hit = physics->Raycast(look, dir, full, options)) {
    hard = hit->distance - wallClearance;
    soft = hit->distance - pullInMargin;
  }
  // The fan: four rays ending probeRadius to the sides of and above/below the wanted pose.
  Vec3 side = glm::cross(kUp, dir);
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 up = glm::normalize(glm::cross(dir, side));
  for (const Vec3& offset : {side, -side, up, -up}) {
    const Vec3 end = wanted + offset * probeRadius;
    const float length = glm::length(end - look);
    if (auto hit = physics->Raycast(look, (end - look) / length, length, options))
      soft = std::min(soft, hit->distance * (full / length) - pullInMargin);
  }
  // Closer than a metre to the look point the view is of the cab roof: stop there, unless the
  // wall itself is closer still.
  soft = std::max(soft, 1.0f);
  hard = std::max(hard, 0.0f);
  soft = std::min(soft, hard);
}

Vec3 ChaseCamera::PullIn(const Vec3& look, const Vec3& wanted, float dt) {
  const Vec3 ray = wanted - look;
  const float full = glm::length(ray);
  if (full < 1e-3f) return wanted;
  float soft, hard;
  FreeDistance(look, wanted, soft, hard);
  const float current = pulledDistance < 0.0f ? full : pulledDistance;
  // Eased both ways, in faster than out; never past the wall.
  float next = soft < current ? std::max(soft, current - pullInSpeed * dt) : std::min(soft, current + pullOutSpeed * dt);
  next = std::min(next, hard);
  if (next >= full) {
    pulledDistance = -1.0f;
    return wanted;
  }
  pulledDistance = next;
  return look + ray / full * next;
}

void ChaseCamera::Snap() {
  seeOverRig = SeeOverRigHeight();
  Vec3 p;
  Quat q;
  if (!WantedPose(p, q)) return;
  // Straight to where it may be, nothing to ease from.
  const Vec3 look = LookPoint(), pivot = Pivot();
  float soft, hard;
  FreeDistance(pivot, p, soft, hard);
  const float full = glm::length(p - pivot);
  pulledDistance = soft < full ? soft : -1.0f;
  if (pulledDistance >= 0.0f) p = pivot + (p - pivot) / full * soft;
  GetTransform().SetPositionAndRotation(p, glm::length(look - p) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look - p), kUp) : q);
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
      float clearDistance = 0.0f, clearHeight = 0.0f;
      // Clear of the trailer: behind its back end and above its top.
      if (auto b = physics ? physics->Bounds(*trailer) : std::nullopt) {
        Vec3 flat = t->transform.Forward();
        flat.y = 0.0f;
        flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
        float reach = 0.0f;
        for (int i = 0; i < 8; ++i) {
          const Vec3 corner((i & 1) ? b->max.x : b->min.x, 0.0f, (i & 2) ? b->max.z : b->min.z);
          reach = std::max(reach, glm::dot(Vec3(corner.x, 0.0f, corner.z) - t->transform.Position() * Vec3(1, 0, 1), -flat));
        }
        // A camera caught inside the trailer's box jumps clear rather than gliding out of it.
        const Vec3 at = GetTransform().Position();
        if (glm::all(glm::greaterThan(at, b->min - Vec3(1.0f))) && glm::all(glm::lessThan(at, b->max + Vec3(1.0f))))
          placed = false;
        clearDistance = reach + trailerClearBehind;
        clearHeight = b->max.y - t->transform.Position().y + trailerClearAbove;
        wantDistance = std::max(wantDistance, clearDistance);
        wantHeight = std::max(wantHeight, clearHeight);
      }
      const float k = std::min(dt, 1.0f);
      distance += (wantDistance - distance) * k;
      height += (wantHeight - height) * k;
      // Never inside the trailer, not even in the first frames after coupling: the clearance is
      // taken at once, the rest of the way is eased.
      distance = std::max(distance, clearDistance);
      height = std::max(height, clearHeight);
    }
  }
  if (lookBackSeconds > 0.0f) {
    const float step = dt / lookBackSeconds;
    lookBackBlend = std::clamp(lookBackBlend + (lookBack ? step : -step), 0.0f, 1.0f);
  }
  if (!orbitHeld && orbitYaw != 0.0f) {
    const float step = orbitReturnSpeed * dt;
    orbitYaw = std::fabs(orbitYaw) <= step ? 0.0f : orbitYaw - std::copysign(step, orbitYaw);
  }
  seeOverRig = SeeOverRigHeight();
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
  const Vec3 lookPoint = LookPoint();
  const Vec3 pos = PullIn(Pivot(), glm::mix(tr.Position(), p, blend), dt);
  const Vec3 look = lookPoint - pos;
  tr.SetPositionAndRotation(pos, glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : q);
}

}  // namespace rr
