// The parking controller: looks straight down from the truck and, while the truck stands over a
// tagged zone pointing the zone's way (within 20 degrees), fills the on-screen parking bar one
// step a frame; a full bar performs the zone's action (couple the trailer, take on cargo, finish,
// buy fuel, deliver fuel). Put it on an object that moves and turns with the truck, below the
// truck's body, so that the ray starts outside the zones' flat parking boxes.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class RayCastControllerScript : public Component {
 public:
  // Progress added each frame over an aligned zone: 50 frames fill the bar.
  static constexpr float kFillStep = 0.02f;
  // Misalignment at which parking pauses, degrees.
  static constexpr float kMaxAngle = 20.0f;
  static constexpr float kFillTolerance = 1e-4f;

  // Progress of the current parking (0 to 1) and the last measured misalignment, degrees.
  float Progress() const { return fillbaramount; }
  float Angle() const { return angle; }

  void OnFrame() override;

 private:
  void ResetBar();
  float fillbaramount = 0.0f;
  float angle = 0.0f;
};

}  // namespace rr
