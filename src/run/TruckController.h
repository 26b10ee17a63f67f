// The truck's contact rules: route zones, fail zones and hurdles it drives into. Sits on the root
// of every truck template, next to the car controller and the truck's rigid body. Every collider
// of the truck's body that enters a zone is one entry, so a truck has one body collider.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "run/Cargo.h"

namespace rr {

class TruckController : public Component {
 public:
  // One trailer per trailer kind, indexed by Loaders, hidden until coupled.
  std::vector<Ref<SceneObject>> truckLoader;
  // Cargo items the truck can show, hidden until loaded.
  Loading_Objects currentLoadingObject;
  // The fuel-delivery rig, hidden until a delivery runs.
  Ref<SceneObject> fuelNull;

  // Set by the first hurdle that failed the level; never cleared, not even by a revive.
  bool IsLevelFailed() const { return isLevelFailed; }

  // A revive: the drag the truck had before a hurdle raised it (nothing when none did).
  void GiveBackDrag();

  // Takes the selected truck's engine values when the catalogue asks for it.
  void OnCreate() override;
  void OnTriggerEntered(SceneObject& other) override;
  void OnCollided(const Collision& collision) override;

 private:
  void UseUp(SceneObject& zone);
  bool isLevelFailed = false;
  bool dragRaised = false;
  float dragBeforeHurdle = 0.0f;
};

}  // namespace rr
