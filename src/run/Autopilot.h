// Drives the truck like a player would: towards the route point that is revealed, slowing for
// it, and parking straight on zones that are reached by parking. A QA and test tool; the player's
// game never adds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleInput.h"

namespace rr {

class CarController;
class SceneObject;

class Autopilot : public Component {
 public:
  // Cruising speed between points and the approach speed near them, km/h.
  float cruiseKmh = 45.0f;
  float approachKmh = 12.0f;
  // A parking zone is entered along its forward axis from this far back, metres.
  float parkingRunUp = 14.0f;
  // Share of the speeds above it drives at (1: full pace; 0.6 drives every stretch at 60 %).
  float pace = 1.0f;

  void OnPhysicsStep() override;
  // Hands the truck back to the player.
  void OnDeactivate() override;

  // What it asked of the truck last step (for tests and the log).
  const VehicleInput& LastInput() const { return last; }

 private:
  CarController* Car();
  VehicleInput Steer(SceneObject& truck, CarController& car);

  Ref<SceneObject> truckRef;
  Ref<CarController> carRef;
  VehicleInput last;
  float stuckSeconds = 0.0f;
  float reverseSeconds = 0.0f;
  float reverseSteer = 0.0f;
};

}  // namespace rr
