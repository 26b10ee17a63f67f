// What the driver asks of the truck this step. The desktop keys, the mobile controls, the
// autopilot and tests fill it.
#pragma once

namespace rr {

struct VehicleInput {
  float throttle = 0.0f;  // 0..1: drive in the selected gear's direction
  float brake = 0.0f;     // 0..1
  float steer = 0.0f;     // -1 full left .. 1 full right
  bool handbrake = false;
};

}  // namespace rr
