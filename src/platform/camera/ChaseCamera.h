// The driving camera: stays `distance` behind and `height` above its target, on the side its
// heading has turned to a moment ago, and looks at it (or a little ahead). It follows the heading,
// not a point in space, so in a turn the rig is seen turning the way it turns; its place behind
// the rig is held firmly (no lag in position: a rig that drives off takes the camera with it).
// Backing up it rises to look back over the rig instead of swinging round. Scaled time: it stops
// at time scale 0 and goes on from there. Walls and buildings in the way pull it in; it is never
// inside the rig (the truck and its trailer) or a solid thing.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

class MeshRenderer;

class ChaseCamera : public Component {
 public:
  Ref<SceneObject> target;
  float distance = 9.0f;
  float height = 6.0f;
  // How fast the camera closes on where it wants to be (1/s), and the point above the target's
  // origin it looks at.
  float followSharpness = 5.0f;
  // How fast the heading it sits behind closes on the rig's (1/s): in a steady turn it trails the
  // rig's heading by the turn rate over this, always on the side the rig turns from.
  float turnSharpness = 4.0f;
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

  // Looks at a point this far ahead of the target, so the road ahead shows over the cab.
  float lookAhead = 0.0f;
  // The camera rises as far as it takes for a thing seeOverHeight tall, seeOverAhead metres
  // ahead of the rig's drawn front, to show over the rig (its cab, roof deflector, a trailer's
  // cargo): a hurdle near the line is on screen while there is still time to steer round it.
  // 0 leaves the height as set.
  float seeOverAhead = 20.0f;
  float seeOverHeight = 1.0f;
  // The height that takes, from the rig's drawn meshes; 0 when nothing is in the way.
  float SeeOverRigHeight() const;
  // A refocus on a trailer keeps the camera at least this far behind the trailer's back and this
  // high above its top: never inside the rig it follows.
  float trailerClearBehind = 6.0f;
  float trailerClearAbove = 2.5f;
  // While set (the truck reverses) the camera stays behind the cab but rises by reverseRise and
  // looks at a point reverseLookBehind x distance behind the rig's origin, over the trailer, to
  // where the rig is going; it eases there and back in lookBackSeconds.
  bool lookBack = false;
  float lookBackSeconds = 1.2f;
  float reverseRise = 4.0f;
  float reverseLookBehind = 0.25f;
  float LookBackAmount() const { return lookBackBlend; }
  // Solid things between the rig and the wanted pose pull the camera in to pullInMargin
  // short of them, at most pullInSpeed metres per second, and it eases back out at pullOutSpeed.
  // The wall is felt through a fan of rays probeRadius round the line of sight, so the camera
  // starts in before an edge sweeps into view; only when even that is too late (a wall that
  // appears between one frame and the next) does it jump, to wallClearance short of the wall,
  // never through it.
  bool avoidObstacles = true;
  float pullInMargin = 0.6f;
  float pullInSpeed = 12.0f;
  float pullOutSpeed = 6.0f;
  float probeRadius = 2.0f;
  float wallClearance = 0.25f;
  // How far from the look point the camera is held along its line of sight; < 0 while nothing
  // pulls it in.
  float PulledDistance() const { return pulledDistance; }

  void RefocusOnTrailer(SceneObject& trailer);
  bool Refocusing() const { return refocusLeft > 0.0f; }
  // Puts the camera straight behind the rig at once, looking along its heading (after a spawn, a
  // revive or a move back onto the road): no orbit, no look back, nothing eased from before.
  void SnapBehindRig();
  // The heading, in degrees about the vertical (0 along +Z, positive to the right), that the
  // camera sits behind.
  float FollowYaw() const { return followYaw; }

  void OnLateFrame() override;

 private:
  bool WantedPose(Vec3& position, Quat& rotation) const;
  Vec3 FollowForward() const;
  // The target's position with its height smoothed: a bump under the wheels is not a jolt.
  Vec3 Anchor() const;
  // Rays from the rig that pass through the rig itself (the truck, its trailer) and go on.
  std::optional<RaycastHit> CastPastRig(Vec3 from, const Vec3& dir, float length) const;
  // A pose inside the truck's or the trailer's box is lifted over it.
  Vec3 KeepOutOfRig(Vec3 p) const;
  bool IsRig(const SceneObject* o) const;
  float WantedHeight() const { return std::max(height, seeOverRig); }
  // The look back, eased in and out.
  float LookBackEase() const { return lookBackBlend * lookBackBlend * (3.0f - 2.0f * lookBackBlend); }
  Vec3 LookPoint() const;
  // The point over the target that walls pull the camera in towards: on the rig, never past it
  // (the look point ahead may lie beyond a wall the truck stands at).
  Vec3 Pivot() const;
  Vec3 PullIn(const Vec3& look, const Vec3& wanted, float dt);
  // How far along look -> wanted the camera may go: where the fan first meets a solid thing less
  // the margin (soft), and where the line of sight itself does less the clearance (hard).
  void FreeDistance(const Vec3& look, const Vec3& wanted, float& soft, float& hard) const;
  Ref<SceneObject> refocusTrailer;
  float refocusLeft = 0.0f;
  bool placed = false;
  float followYaw = 0.0f;
  float anchorHeight = 0.0f;
  Vec3 lastTargetPosition{0.0f};
  float lookBackBlend = 0.0f;
  float seeOverRig = 0.0f;
  float pulledDistance = -1.0f;  // current allowed distance from the look point; < 0: free
  // Kept from frame to frame so that working out the height over the rig allocates nothing.
  mutable std::vector<MeshRenderer*> rigMeshes;
  mutable std::vector<Vec2> rigCorners;
};

}  // namespace rr
