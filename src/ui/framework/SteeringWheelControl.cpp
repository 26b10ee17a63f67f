// Turning the on-screen wheel by the angle the finger sweeps around its centre.
#include "ui/framework/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void SteeringWheelControl::OnPointerDown(const PointerEvent& e) {
  grabbed = true;
  byKeys = false;
  lastPointer = e.position;
}

void SteeringWheelControl::OnDrag(const PointerEvent& e) {
  // Without a press first, lastPointer would be left from an earlier grab.
  if (!grabbed) return;
  Sweep(e.rect.Center(), lastPointer, e.position);
  // Each move is measured from the previous one, so small sweeps add up past the 180 degrees that
  // a single atan2 can report.
  lastPointer = e.position;
}

void SteeringWheelControl::OnPointerUp(const PointerEvent& e) {
  // The release may lie beyond the last drag, so the remaining sweep is added before letting go.
  if (grabbed && e.rect.Size().x > 0.0f) Sweep(e.rect.Center(), lastPointer, e.position);
  grabbed = false;
}

void SteeringWheelControl::OnDeactivate() {
  grabbed = false;
  keysHeld = byKeys = false;
  degrees = 0.0f;
  ShowAngle();
}

void SteeringWheelControl::Sweep(Vec2 center, Vec2 from, Vec2 to) {
  const Vec2 a = from - center;
  const Vec2 b = to - center;
  // Too close to the centre the angle is noise.
  if (glm::length(a) < 8.0f || glm::length(b) < 8.0f) return;
  // UI y runs down, so this angle grows clockwise on screen.
  const float swept = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
  // From (100, 0) to (0, 100) around the centre, the cross product is 10000 and the dot product 0,
  // so the wheel gains 90 degrees, up to the lock.
  degrees = std::clamp(degrees + glm::degrees(swept), -maxDegrees, maxDegrees);
  ShowAngle();
}

void SteeringWheelControl::TurnByKeys(float direction, float dt) {
  keysHeld = direction != 0.0f && !grabbed;
  if (!keysHeld) return;
  byKeys = true;
  const float target = std::copysign(maxDegrees, direction);
  const float step = keyTurnSpeed * dt;
  // Turning back through the centre goes at the rate of the return, as a hand lets the rim slip.
  const float rate = (degrees != 0.0f && (degrees > 0.0f) != (direction > 0.0f)) ? std::max(step, returnSpeed * dt) : step;
  degrees = std::fabs(target - degrees) <= rate ? target : degrees + std::copysign(rate, target - degrees);
  ShowAngle();
}

void SteeringWheelControl::OnFrame() {
  if (grabbed || keysHeld || degrees == 0.0f) {
    if (degrees == 0.0f && !keysHeld) byKeys = false;
    return;
  }
  const float step = returnSpeed * GetWorld().time.realDeltaTime;
  degrees = std::abs(degrees) <= step ? 0.0f : degrees - std::copysign(step, degrees);
  ShowAngle();
}

void SteeringWheelControl::ShowAngle() {
  if (auto* pic = wheelPicture.Get()) pic->transform.SetLocalRotation(QuatFromEuler(Vec3(0.0f, 0.0f, -degrees)));
  if (auto* grip = gripMark.Get()) {
    if (auto* rt = grip->GetComponent<RectTransform>()) {
      const SceneObject* wheel = &Object();
      const auto* own = wheel->GetComponent<RectTransform>();
      // Half the grip's own width is taken off, so the mark stays inside the rim.
      const float radius = own ? own->sizeDelta.x * 0.5f - rt->sizeDelta.x * 0.5f : 0.0f;
      const float r = glm::radians(degrees);
      // With y running down, 0 degrees puts the grip at the top and 90 at the right, (radius, 0).
      rt->SetAnchoredPosition(Vec2(std::sin(r), -std::cos(r)) * radius);
    }
  }
}

}  // namespace rr
