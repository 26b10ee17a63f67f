// The bay assist: while the player drives towards the parking bay of the route's next point faster
// than the rig can stop on it, it takes the throttle back and brakes, so a newcomer does not
// overshoot the bay. Only the player's own input is shaped (the autopilot and the line protocol
// drive as they ask), only forward, and only with the setting on (SaveKeys::BayAssist).
#pragma once

#include "platform/vehicle/VehicleInput.h"

namespace rr {

class SceneObject;
class World;
struct RunTuning;

class BayApproachAssist {
 public:
  // The fastest the rig may go `metres` short of the bay: the parking speed at the bay, rising
  // as a steady stop at `decel` would allow further back.
  static float AllowedKmh(float metres, float parkKmh, float decel);
  // The input with the throttle cut and the brake applied when `forwardKmh` is above `allowedKmh`
  // (more brake the further above; a brake already held stays).
  static VehicleInput Shape(const VehicleInput& given, float forwardKmh, float allowedKmh);
  // Metres ahead along the truck's heading to the near edge of the next point's bay, when it is a
  // parking bay within `reach` ahead and lined up with the truck's way (within 30 degrees either
  // side); negative otherwise.
  static float MetresToBayAhead(const SceneObject& truck, float reach);
  // The setting, as saved (on by default).
  static bool Enabled(World& world);
  // The player's input as the assist lets it through this frame.
  static VehicleInput Apply(World& world, const SceneObject& truck, const VehicleInput& given, float forwardKmh);
};

}  // namespace rr
