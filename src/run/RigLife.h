// A rig's life on screen: smoke from the exhaust tips of its model that follows the throttle (more
// and darker under load), dust thrown up behind its wheels off the road (dirt and grass), and
// skid marks under hard braking. Drawn only: it reads the car controller and never writes to it or
// to the physics. It is built only where models are drawn and the quality level's particle share
// is at least kMinParticles (none of it at the lowest level); the share scales the emitters.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Model.h"

namespace rr {

class CarController;
class SkidMarks;

class RigLife : public Component {
 public:
  static constexpr float kMinParticles = 0.5f;
  // Service brake past which, at kSkidKmh and faster, the wheels on the ground leave marks.
  static constexpr float kSkidBrake = 0.7f;
  static constexpr float kSkidKmh = 12.0f;
  static constexpr float kDustKmh = 6.0f;

  struct Smoke {
    float rate;  // particles a second from each tip
    Color color;
  };
  // The exhaust at `throttle` (0..1), with `share` of the particles.
  static Smoke ExhaustSmoke(float throttle, float share);
  // Dust particles a second from a wheel at `kmh` off the road: none at a crawl.
  static float DustRate(float kmh, float share);
  struct Road {
    Vec2 from, to;
    float width;
  };
  static bool OnRoad(const std::vector<Road>& roads, Vec2 at);

  // Puts a RigLife on `truck` with an exhaust emitter at each ExhaustTip_<i> node of `model`,
  // whose nodes are built under `body`; `share` is the quality's particle share.
  static RigLife& Add(SceneObject& truck, SceneObject& body, const Model& model, float share);

  float share = 1.0f;
  // The level's roads; gathered from the scene's "Roads" once the rig is in a level.
  std::vector<Road> roads;
  SkidMarks* Marks() const;
  // Emitters, for the look's tests.
  const std::vector<Ref<SceneObject>>& Exhausts() const { return exhausts; }
  const std::vector<Ref<SceneObject>>& Dust() const { return dust; }

  void OnFrame() override;
  void OnDestroy() override;

 private:
  void GatherRoads();
  Ref<SceneObject> marks;
  std::vector<Ref<SceneObject>> exhausts, dust;
  std::vector<Vec3> lastMark;  // per wheel, where its current skid mark began
  std::vector<bool> skidding;
  float roadsLookedFor = -1.0f;
};

}  // namespace rr
