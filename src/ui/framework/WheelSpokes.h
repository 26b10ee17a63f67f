// The steering wheel's spokes and hub, drawn turned: by the wheel control's own angle while the
// player holds it, else by the steering the truck is given (keys, gamepad, autopilot), so the
// wheel on screen always turns as the truck is steered.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class CarController;
class ShapeList;
class SteeringWheelControl;

class WheelSpokes : public Component {
 public:
  Ref<SteeringWheelControl> wheel;
  // Full steering input shows as this many degrees of the wheel.
  float lockDegrees = 120.0f;
  float radius = 140.0f;

  // The angle drawn last frame, degrees clockwise.
  float ShownDegrees() const { return shown; }

  void OnFrame() override;

 private:
  Ref<CarController> car;
  float shown = 0.0f;
};

}  // namespace rr
