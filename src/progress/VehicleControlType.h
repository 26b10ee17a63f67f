// The driving controls the player can choose; stored as its integer value under "CURRENT_CONTROLS".
#pragma once

namespace rr {

// There is no value 0: only 1, 2 and 3 are ever stored.
enum class VehicleControlType : int {
  BUTTONS = 1,   // on-screen touch buttons
  STEERING = 2,  // on-screen steering wheel
  TILT = 3,      // tilting the device
};

// True for 1, 2 and 3: the values a stored int may hold to name a control type.
constexpr bool IsVehicleControlType(int value) { return value >= 1 && value <= 3; }

}  // namespace rr
