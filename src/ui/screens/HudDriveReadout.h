// The HUD's readouts of the rig itself: its speed beside the gear, what the bay ahead wants
// ("STRAIGHTEN UP", "GO FORWARD", "BACK UP", "HOLD STRAIGHT TO PARK") and a warning as the rig
// nears a hazard (a fail zone or a hurdle).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class RayCastControllerScript;
class SceneObject;
class Text;

class HudDriveReadout : public Component {
 public:
  Ref<Text> speed;
  Ref<SceneObject> parkingHint;
  Ref<Text> parkingHintText;
  Ref<SceneObject> hazardWarning;
  Ref<Text> hazardWarningText;
  // A hazard is warned of when its edge is this close ahead of the rig (within kWarnDegrees of its
  // heading, of the way it backs when reversing), or this close in any direction.
  static constexpr float kWarnMetres = 30.0f;
  static constexpr float kWarnDegrees = 50.0f;
  static constexpr float kNearMetres = 8.0f;

  // Metres on the ground from `from` to the nearest edge of the box `size` (x, z) centred on
  // `zone` (0 inside it).
  static float DistanceToFootprint(const SceneObject& zone, Vec2 size, const Vec3& from);

  void OnFrame() override;

 private:
  void ShowHazard(SceneObject& truck, float forwardKmh);
  RayCastControllerScript* Sensor(SceneObject& truck);
  // The level's fail zones and hurdles, gathered once for each level rather than searched for
  // every frame.
  void GatherHazards();
  std::vector<Ref<SceneObject>> hazards;
  Ref<SceneObject> hazardsFor;  // the level they were gathered from
  Ref<RayCastControllerScript> sensor;
  Ref<SceneObject> sensorOf;  // the truck the sensor was found on
};

}  // namespace rr
