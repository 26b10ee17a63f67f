// What the ground a wheel stands on does to a vehicle, set on the object of the collider the wheel's
// ray hits: how well the tyres grip it and how hard it holds the wheel back, for the ground as a
// whole and for patches laid on it (the roads drawn over a field). Ground without one is firm road,
// as the vehicle's own numbers are tuned for.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rr {

class GroundSurface : public Component {
 public:
  struct Kind {
    // Times the tyres' own grip.
    float grip = 1.0f;
    // Resistance to rolling, as a share of the weight the wheel carries: at a crawl, and added
    // for each 10 km/h (soft ground holds a fast wheel back harder).
    float rollingResistance = 0.0f;
    float speedResistance = 0.0f;
    // Newtons against a wheel that carries `weightNewtons` rolling at `kmh`.
    float Resistance(float weightNewtons, float kmh) const;
  };
  // A rectangle on the ground in the object's local space: centre (x, z), yaw in degrees (its
  // length runs along its forward), width across and length along.
  struct Patch {
    Vec2 center{0.0f};
    float yaw = 0.0f;
    Vec2 size{1.0f};
    Kind kind;
  };

  Kind ground;
  std::vector<Patch> patches;  // a later patch lies over an earlier one

  // The kind under a world point: the last patch holding it, or the ground's.
  const Kind& At(const Vec3& worldPoint) const;
};

}  // namespace rr
