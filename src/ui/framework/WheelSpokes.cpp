/*
 * Redraws the wheel each frame from one angle: the wheel control's own unless that is zero, else
 * the car's steering input scaled to lockDegrees.
 */
#include "ui/framework/WheelSpokes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/ShapeList.h"
#include "platform/vehicle/CarController.h"
#include "ui/framework/SteeringWheelControl.h"

namespace rr {

void WheelSpokes::OnFrame() {
  float degrees = 0.0f;
  if (const SteeringWheelControl* w = wheel.Get(); w && w->Degrees() != 0.0f) {
    degrees = w->Degrees();
  } else {
    // Looked up again while the Ref is empty, so a car that appears later is still found.
    if (!car) car = GetWorld().FindComponent<CarController>();
    // A steer of 0.5 with a lock of 120 shows 60 degrees.
    if (const CarController* c = car.Get()) degrees = std::clamp(c->input.steer, -1.0f, 1.0f) * lockDegrees;
  }
  shown = degrees;
  ShapeList* shapes = Object().GetComponent<ShapeList>();
  if (!shapes) return;
  // Without clearing, the spokes of earlier frames would pile up.
  shapes->Clear();
  const Color white{1.0f, 1.0f, 1.0f, 0.85f};
  // Three spokes: left, right and down, as on a truck's wheel; the top mark shows straight ahead.
  for (float spoke : {-90.0f, 90.0f, 180.0f}) {
    const float a = glm::radians(spoke + degrees);
    shapes->Line({0.0f, 0.0f}, Vec2(std::sin(a), -std::cos(a)) * radius, 26.0f, white);
  }
  shapes->Circle({0.0f, 0.0f}, 40.0f, white);
}

}  // namespace rr
