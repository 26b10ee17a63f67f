// The four on-screen driving schemes of phones and tablets and how each turns raw touch and
// sensor readings into a VehicleInput.
#pragma once

#include "platform/core/Math.h"
#include "platform/vehicle/VehicleInput.h"

namespace rr {

enum class MobileControlMode { TouchButtons, GyroTilt, SteeringWheel, Joystick };

// Raw readings of the controls; each mode reads only its own.
struct MobileRawInput {
  bool gasPressed = false;
  bool brakePressed = false;
  bool leftPressed = false;   // TouchButtons
  bool rightPressed = false;  // TouchButtons
  bool handbrakePressed = false;
  float tiltDegrees = 0.0f;   // GyroTilt: device roll, positive to the right
  float wheelDegrees = 0.0f;  // SteeringWheel: on-screen wheel turn, positive clockwise
  Vec2 joystick{0.0f};        // Joystick: x right, y up, each -1..1
};

class MobileControls {
 public:
  // Tilt and wheel angles that give full lock.
  static constexpr float kFullTiltDegrees = 30.0f;
  static constexpr float kFullWheelDegrees = 270.0f;
  // A joystick push below this length reads as centred.
  static constexpr float kJoystickDeadZone = 0.1f;

  static VehicleInput Map(MobileControlMode mode, const MobileRawInput& raw);
};

}  // namespace rr
