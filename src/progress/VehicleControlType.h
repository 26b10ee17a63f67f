// The driving controls the player can choose; stored as its integer value under "CURRENT_CONTROLS".
#pragma once

namespace rr {

// There is no value 0: only 1, 2 and 3 are ever stored.
enum class VehicleControlType : int {
  BUTTONS = 1,   // on-screen touch buttons
  STEERING = 2,  // on-screen steering wheel
  TILT = 3,      // tilting the device
};

}  // namespace rr
