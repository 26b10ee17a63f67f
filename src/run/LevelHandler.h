// The route and the cargo job of one level: route points revealed one at a time with their
// instruction line and arrow, the trailer the truck couples and the cargo it takes on. Sits on the
// root of every level template. It does not watch the truck: the truck's contact rules and the
// parking controller call it when the truck reaches a point.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "run/Cargo.h"

namespace rr {

class LevelHandler : public Component {
 public:
  // The handler of the running level.
  static inline Ref<LevelHandler> Instance;

  // --- authored in the level template ---
  // Spawn position of the truck (the level controller reads it from the template).
  Ref<SceneObject> vehicleSpawner;
  // Route points in order; each is hidden until its turn.
  std::vector<Ref<SceneObject>> points;
  // Points in use: at most points.size() and instructionText.size().
  int totalPathNumber = 0;
  // The HUD line of each point, indexed like points.
  std::vector<std::string> instructionText;
  // Direction arrows, one shown at a time; empty, or at least totalPathNumber of them.
  std::vector<Ref<SceneObject>> pathArrowDirection;
  // The trailer coupling zone of each trailer kind, indexed by Loaders; only the level's is shown.
  std::vector<Ref<SceneObject>> jointLoaderTrigger;
  // Where the truck stands while it takes on cargo.
  Ref<SceneObject> pickPoint;
  // The cargo waiting at the load point; hidden once taken on.
  Ref<SceneObject> loadedObject;
  Loaders currentLoader = Loaders::ConcreteTanker;
  CONCRETE_OBJECTS currentConcreteObject = CONCRETE_OBJECTS::Bricks;
  OIL_OBJECTS currentOilObject = OIL_OBJECTS::Oil;
  VEHICLE_OBJECTS currentVehicleObject = VEHICLE_OBJECTS::Cars;
  // Loading plays the cut scene instead of moving the truck to pickPoint.
  bool canCutSceneShow = false;
  // Selects the farm placement of the cut-scene truck.
  bool isFarmLevel = false;
  // Showing it plays the level's cut scene.
  Ref<SceneObject> cutSceneTimeLine;
  // Per point: reached by parking on its zone rather than by driving into it. Only drivers (the
  // autopilot, QA tools) read it; the route itself does not care how a point was reached.
  std::vector<bool> parkingPoints;

  // --- route operations ---
  // Reveals the next point, or completes the level once the route is exhausted.
  void GoToNextPath();
  // Couples the level's trailer to the truck, then advances.
  void SetTanker();
  // Takes on the level's cargo, then advances.
  void LoadTanker();
  // Shows the next arrow (nothing when the level has none).
  void ArrowShow();

  // --- what a driver (the autopilot, QA tools) reads of the route ---
  // Index of the next point to reveal: 1 after the start, +1 per advance.
  int CurrentPointIndex() const { return currentPointIndex; }
  // The point most recently revealed, or nullptr before the start.
  SceneObject* RevealedPoint() const;
  // The object carrying the zone's tag and collider inside the revealed point (the point itself or
  // one of its descendants), or nullptr. Its forward is the heading a parked truck must match.
  SceneObject* RevealedZone() const;
  // True when the revealed zone is reached by parking on it rather than by driving into it.
  bool RevealedZoneNeedsParking() const;

  void OnStart() override;

 private:
  int currentPointIndex = 0;
  int currentArrowPathIndex = 0;
  bool isNexPointCalled = false;
  Vec3 truckPosition{0.0f};
};

}  // namespace rr
