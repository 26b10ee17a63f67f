// The dashboard gear toggle: two buttons, one shown at a time. The gear-up button selects forward
// (and is hidden, showing gear-down); the gear-down button selects reverse (and the other way).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"

namespace rr {

class GearToggle : public Component {
 public:
  Ref<SceneObject> gearUpButton;
  Ref<SceneObject> gearDownButton;
  // The truck it shifts; when none is set, the first live CarController of the world.
  Ref<CarController> car;

  void ShiftUp() { Select(Gear::Forward); }
  void ShiftDown() { Select(Gear::Reverse); }
  void Toggle();
  // Shows the buttons for `gear` and shifts the truck into it.
  void Select(Gear gear);
  Gear Selected() const { return selected; }

  void OnActivate() override;
  // Follows the truck's gear when something else changed it (the held brake backing up, the
  // autopilot), so the button on offer always leads to the other gear.
  void OnFrame() override;

 private:
  CarController* Car();
  Gear selected = Gear::Forward;
  Ref<CarController> found;  // the truck followed when `car` is not set
};

}  // namespace rr
