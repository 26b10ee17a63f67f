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
float YawOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

Vec3 FlatForward(const Transform& t) {
  Vec3 flat = t.Forward();
  flat.y = 0.0f;
  return glm::length(flat) > 1e-4f ? glm::normalize(flat) : kForward;
}

// The share of the way to close in `dt` at `sharpness` (1/s), whatever the frame rate.
float Blend(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }
}  // namespace

void ChaseCamera::RefocusOnTrailer(SceneObject& trailer) {
  refocusTrailer.Reset(&trailer);
  refocusLeft = refocusSeconds;
}

Vec3 ChaseCamera::FollowForward() const {
  const float yaw = glm::radians(followYaw);
  return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

Vec3 ChaseCamera::Anchor() const {
  Vec3 p = target->transform.Position();
  p.y = anchorHeight;
  return p;
}

Vec3 ChaseCamera::LookPoint() const {
  // Backing up, the look point moves from ahead of the rig to behind it, over the trailer.
  const float b = LookBackEase();
  const float along = lookAhead * (1.0f - b) - reverseLookBehind * distance * b;
  return Anchor() + kUp * lookHeight + FollowForward() * along;
}

float ChaseCamera::SeeOverRigHeight() const {
  SceneObject* t = target.Get();
  if (!t || seeOverAhead <= 0.0f) return 0.0f;
  const Vec3 origin = t->transform.Position();
  const Vec3 flat = FlatForward(t->transform);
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
  if (!target.Get()) return false;
  // Positive orbit moves the camera round to the right of the heading it sits behind.
  const Vec3 back = glm::angleAxis(glm::radians(orbitYaw), kUp) * (-FollowForward());
  position = Anchor() + back * distance + kUp * (WantedHeight() + reverseRise * LookBackEase());
  const Vec3 look = LookPoint() - position;
  rotation = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : Quat(1, 0, 0, 0);
  return true;
}

bool ChaseCamera::IsRig(const SceneObject* o) const {
  const SceneObject* trailer = refocusTrailer.Get();
  for (; o; o = o->Parent())
    if (o == target.Get() || (trailer && o == trailer)) return true;
  return false;
}

std::optional<RaycastHit> ChaseCamera::CastPastRig(Vec3 from, const Vec3& dir, float length) const {
  auto* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return std::nullopt;
  const RaycastOptions options{.hitTriggers = false, .ignore = target.Get()};
  float travelled = 0.0f;
  // The trailer is not under the truck: a ray that meets it steps through and goes on.
  for (int i = 0; i < 8 && travelled < length; ++i) {
    auto hit = physics->Raycast(from, dir, length - travelled, options);
    if (!hit) return std::nullopt;
    if (!IsRig(hit->object)) {
      hit->distance += travelled;
      return hit;
    }
    const float step = hit->distance + 0.05f;
    from += dir * step;
    travelled += step;
  }
  return std::nullopt;
}

Vec3 ChaseCamera::KeepOutOfRig(Vec3 p) const {
  auto* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return p;
  for (const SceneObject* part : {target.Get(), refocusTrailer.Get()}) {
    if (!part) continue;
    auto b = physics->Bounds(*part);
    if (!b) continue;
    const Vec3 margin(0.5f);
    if (glm::all(glm::greaterThan(p, b->min - margin)) && glm::all(glm::lessThan(p, b->max + margin)))
      p.y = b->max.y + trailerClearAbove;
  }
  return p;
}

void ChaseCamera::FreeDistance(const Vec3& look, const Vec3& wanted, float& soft, float& hard) const {
  const Vec3 ray = wanted - look;
  const float full = glm::length(ray);
  soft = hard = full;
  if (!avoidObstacles || !PhysicsWorld::Of(GetWorld()) || full < 1e-3f) return;
  const Vec3 dir = ray / full;
  if (auto hit = CastPastRig(look, dir, full)) {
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
    if (auto hit = CastPastRig(look, (end - look) / length, length))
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

void ChaseCamera::SnapBehindRig() {
  SceneObject* t = target.Get();
  if (!t) return;
  followYaw = YawOf(FlatForward(t->transform));
  anchorHeight = t->transform.Position().y;
  lastTargetPosition = t->transform.Position();
  orbitYaw = 0.0f;
  lookBackBlend = 0.0f;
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
  p = KeepOutOfRig(p);
  GetTransform().SetPositionAndRotation(p, glm::length(look - p) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look - p), kUp) : q);
  placed = true;
}

void ChaseCamera::OnLateFrame() {
  const float dt = GetWorld().time.deltaTime;
  // Stopped (a pause, the finish): it holds its pose and goes on from it when time runs again.
  if (dt <= 0.0f && placed) return;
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
        const Vec3 flat = FlatForward(t->transform);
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
  } else {
    lookBackBlend = lookBack ? 1.0f : 0.0f;
  }
  if (!orbitHeld && orbitYaw != 0.0f) {
    const float step = orbitReturnSpeed * dt;
    orbitYaw = std::fabs(orbitYaw) <= step ? 0.0f : orbitYaw - std::copysign(step, orbitYaw);
  }
  SceneObject* t = target.Get();
  if (!t) return;
  // The first frame, or after the target jumped (a respawn), there is nothing to ease from.
  const Vec3 at = t->transform.Position();
  if (!placed || glm::distance(at, lastTargetPosition) > kSnapDistance) {
    SnapBehindRig();
    return;
  }
  lastTargetPosition = at;
  seeOverRig = SeeOverRigHeight();
  followYaw += DeltaAngle(followYaw, YawOf(FlatForward(t->transform))) * Blend(turnSharpness, dt);
  followYaw = DeltaAngle(0.0f, followYaw);
  anchorHeight += (at.y - anchorHeight) * Blend(followSharpness, dt);
  Vec3 p;
  Quat q;
  if (!WantedPose(p, q)) return;
  Transform& tr = GetTransform();
  const Vec3 pos = KeepOutOfRig(PullIn(Pivot(), p, dt));
  const Vec3 look = LookPoint() - pos;
  tr.SetPositionAndRotation(pos, glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), kUp) : q);
}

}  // namespace rr
