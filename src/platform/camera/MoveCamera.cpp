#include "platform/camera/MoveCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace rr {

float MoveCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void MoveCamera::OnStart() { StartRoutine(StartUp()); }

TimedRoutine MoveCamera::StartUp() {
  const Vec3 euler = Object().transform.LocalEulerAngles();
  x = euler.y;
  y = euler.x;
  if (auto* body = Object().GetComponent<RigidBody>()) body->freezeRotation = true;
  co_await WaitSeconds(0.3);
  if (!isGarage) x = newXValue;
}

void MoveCamera::OnFrame() {
  const Input& in = GetWorld().input;
  // This frame's fingers, each with its movement since the last frame (zero when it just went down).
  struct Finger {
    Vec2 position;
    Vec2 moved;
  };
  std::vector<Finger> down;
  std::map<int, Vec2> seen;
  for (const Touch& t : in.Touches()) {
    if (t.phase == Touch::Phase::Ended) continue;
    auto last = fingers.find(t.id);
    down.push_back({t.position, last == fingers.end() ? Vec2(0.0f) : t.position - last->second});
    seen[t.id] = t.position;
  }
  fingers = std::move(seen);
  // The mouse held down drags as one finger does, unless real fingers are down.
  if (down.empty() && in.PointerHeld()) {
    down.push_back({in.PointerPosition(), mouse ? in.PointerPosition() - *mouse : Vec2(0.0f)});
    mouse = in.PointerPosition();
  } else {
    mouse.reset();
  }

  if (!canDrag || !target) return;
  if (!Object().GetComponent<Camera>()) return;

  const bool oneMoving = down.size() == 1 && down[0].moved != Vec2(0.0f);
  if (oneMoving) x += down[0].moved.x * xSpeed * 0.02f;

  // Window pixels grow downwards: dragging down looks from higher up.
  if (oneMoving) y += down[0].moved.y * ySpeed * 0.02f;
  if (down.size() >= 2 && (down[0].moved != Vec2(0.0f) || down[1].moved != Vec2(0.0f))) {
    const float curDist = glm::length(down[0].position - down[1].position);
    const float d = glm::length(down[0].moved - down[1].moved) * pinchSpeed / 10.0f;
    distance += curDist > lastDist ? d : -d;
    lastDist = curDist;
  }
  // Two fingers move the platform's pointer by their mean movement: a two-finger drag turns (and
  // pitches) the view at a quarter of the one-finger rate.
  if (down.size() == 2) {
    const Vec2 pointerAxis = (down[0].moved + down[1].moved) * 0.5f;
    x += pointerAxis.x * xSpeed * 0.005f;
    y += pointerAxis.y * ySpeed * 0.005f;
  }
  if (const float notches = in.Wheel().y; notches != 0.0f)
    distance = std::clamp(distance - notches * wheelStep, minDistance, maxDistance);
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  Apply();
}

void MoveCamera::Apply() {
  if (SceneObject* pivot = target.Get()) pivot->transform.SetRotation(QuatFromEuler({0.0f, -x, 0.0f}));
  if (!orbitFocus) return;
  const float pitch = glm::radians(y);
  // A pinch may leave the distance outside its limits; the view keeps within them.
  const float d = std::clamp(distance, minDistance, maxDistance) * orbitRadius;
  Object().transform.SetPosition(*orbitFocus + Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * d);
  Object().transform.SetEulerAngles({y, 0.0f, 0.0f});
}

}  // namespace rr
