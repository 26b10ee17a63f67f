// The driving camera: stays `distance` behind and `height` above its target, turned by the
// drag-orbit angle, and looks at it; smoothed in scaled time, so it stops at time scale 0.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ChaseCamera : public Component {
 public:
  Ref<SceneObject> target;
  float distance = 9.0f;
  float height = 6.0f;
  // How fast the camera closes on where it wants to be (1/s), and the point above the target's
  // origin it looks at.
  float followSharpness = 5.0f;
  float lookHeight = 1.5f;
  // Refocus on truck plus trailer: for refocusSeconds, every frame distance and height move
  // towards (largest extent of the truck's bounds + the trailer's) times these factors,
  // by linear interpolation with the frame's delta time as the factor.
  float trailerDistanceFactor = 1.8f;
  float trailerHeightFactor = 0.4f;
  float refocusSeconds = 5.0f;
  // Yaw around the target in degrees, set by the camera-drag area; it eases back to 0 at
  // orbitReturnSpeed degrees per second once no drag holds it.
  float orbitYaw = 0.0f;
  float orbitReturnSpeed = 90.0f;
  bool orbitHeld = false;

  void RefocusOnTrailer(SceneObject& trailer);
  bool Refocusing() const { return refocusLeft > 0.0f; }
  // Jumps to the wanted pose at once (after a spawn or a teleport).
  void Snap();

  void OnLateFrame() override;

 private:
  bool WantedPose(Vec3& position, Quat& rotation) const;
  Ref<SceneObject> refocusTrailer;
  float refocusLeft = 0.0f;
  bool placed = false;
};

}  // namespace rr
