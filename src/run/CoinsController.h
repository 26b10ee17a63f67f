// A coin on the route: when one of the truck's "Vehicle" colliders enters it, it flies up and,
// when the flight ends, counts 10 coins into the run and disappears. Sits on a trigger collider.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class CoinsController : public Component {
 public:
  // Height the coin flies to (world Y) and how long the flight takes, scaled seconds.
  static constexpr float kFlightHeight = 400.0f;
  static constexpr float kFlightSeconds = 4.0f;

  // No guard: each entering collider starts a flight of its own and counts when it ends.
  void OnTriggerEntered(SceneObject& other) override;
};

}  // namespace rr
