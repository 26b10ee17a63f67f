/*
 * Map keeps no state: it reads pedals and handbrake for every mode, then the mode's case sets the
 * steering, with Joystick also replacing throttle and brake.
 */
#include "platform/vehicle/MobileControls.h"

#include <algorithm>

namespace rr {

VehicleInput MobileControls::Map(MobileControlMode mode, const MobileRawInput& raw) {
  VehicleInput in;
  in.throttle = raw.gasPressed ? 1.0f : 0.0f;
  in.brake = raw.brakePressed ? 1.0f : 0.0f;
  in.handbrake = raw.handbrakePressed;
  switch (mode) {
    case MobileControlMode::TouchButtons:
      in.steer = (raw.rightPressed ? 1.0f : 0.0f) - (raw.leftPressed ? 1.0f : 0.0f);
      break;
    case MobileControlMode::GyroTilt:
      // A tilt of 15 degrees steers 0.5; 45 gives 1.5, clamped to 1.
      in.steer = std::clamp(raw.tiltDegrees / kFullTiltDegrees, -1.0f, 1.0f);
      break;
    case MobileControlMode::SteeringWheel:
      in.steer = std::clamp(raw.wheelDegrees / kFullWheelDegrees, -1.0f, 1.0f);
      break;
    case MobileControlMode::Joystick: {
      // The stick alone drives: up is gas, down is brake, sideways steers.
      Vec2 j = glm::clamp(raw.joystick, Vec2(-1.0f), Vec2(1.0f));
      // Tests the length, not each axis: (0.08, 0.08) is about 0.113 long and passes unchanged.
      if (glm::length(j) < kJoystickDeadZone) j = Vec2(0.0f);
      in.steer = j.x;
      in.throttle = std::max(0.0f, j.y);
      in.brake = std::max(0.0f, -j.y);
      break;
    }
  }
  return in;
}

}  // namespace rr
