// The chase camera over a drive of a rig (a truck and its trailer moved along a script, as the
// physics would move them): away along a straight, a right turn, a stop at a bay and away again,
// then backing up with a building wall behind. The camera's worst jump from one frame to the
// next, its distance to the rig, the side it sees the rig from in the turn, and that it is never
// inside the rig or the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/camera/ChaseCamera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float YawOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
Vec3 Heading(float yaw) { return {std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))}; }

struct Leg {
  const char* name;
  float seconds;
  float speed;    // m/s along the truck's heading; < 0 backs up
  float yawRate;  // degrees per second, positive to the right
};

bool Inside(const Vec3& p, const SceneObject& o, const Vec3& size) {
  const Vec3 local = glm::inverse(o.transform.Rotation()) * (p - o.transform.Position());
  return glm::all(glm::lessThan(glm::abs(local), size * 0.5f));
}

class ChaseCameraDrive : public ::testing::Test {
 protected:
  ChaseCameraDrive() {
    PhysicsWorld::Install(world);
    truck = &world.CreateObject("Truck");
    truck->AddComponent<BoxCollider>().size = kTruck;
    trailer = &world.CreateObject("Trailer");
    trailer->AddComponent<BoxCollider>().size = kTrailer;
    PlaceTrailer();
    cam = &world.CreateObject("Camera").AddComponent<ChaseCamera>();
    cam->target = truck;
    cam->distance = 12.0f;
    cam->height = 5.0f;
    cam->lookAhead = 4.0f;
    cam->RefocusOnTrailer(*trailer);
  }
  // The trailer hangs off the truck's back and swings towards its heading, as a towed one does.
  void PlaceTrailer() {
    const Vec3 hitch = truck->transform.Position() - Heading(truckYaw) * 2.5f;
    trailer->transform.SetPositionAndRotation(hitch - Heading(trailerYaw) * (kTrailer.z * 0.5f) + Vec3(0, 0.3f, 0),
                                              QuatFromEuler({0.0f, trailerYaw, 0.0f}));
  }
  void Step(const Leg& leg) {
    truckYaw += leg.yawRate * kDt;
    truck->transform.SetPositionAndRotation(truck->transform.Position() + Heading(truckYaw) * leg.speed * kDt,
                                            QuatFromEuler({0.0f, truckYaw, 0.0f}));
    // Forward, the trailer follows the truck's heading; backing up, the truck pushes it on.
    trailerYaw += DeltaAngle(trailerYaw, truckYaw) * std::min(1.0f, std::fabs(leg.speed) * kDt / kTrailer.z * 1.5f);
    PlaceTrailer();
    cam->lookBack = leg.speed < 0.0f;
    world.AdvanceFrames(1, kDt);
  }
  Vec3 CameraPos() const { return cam->Object().transform.Position(); }

  const Vec3 kTruck{2.5f, 3.2f, 6.0f};
  const Vec3 kTrailer{2.5f, 3.8f, 12.0f};
  World world;
  SceneObject* truck = nullptr;
  SceneObject* trailer = nullptr;
  ChaseCamera* cam = nullptr;
  float truckYaw = 0.0f, trailerYaw = 0.0f;
};

TEST_F(ChaseCameraDrive, TurnsABayAndBackingUpToAWallKeepACalmCameraBehindTheRig) {
  // Settled behind the rig at rest: the trailer refocus done.
  world.AdvanceRealTime(6.0, kDt);
  const Vec3 wallSize{30.0f, 10.0f, 1.0f};
  SceneObject& wall = world.CreateObject("Building");
  wall.AddComponent<BoxCollider>().size = wallSize;
  wall.transform.SetPosition({0.0f, 5.0f, -500.0f});  // out of the way until the backing up

  const std::vector<Leg> legs = {
      {"away", 3.0f, 14.0f, 0.0f},      {"right turn", 3.0f, 10.0f, 30.0f}, {"straight", 2.0f, 14.0f, 0.0f},
      {"stopped at a bay", 1.5f, 0.0f, 0.0f}, {"away from the bay", 2.0f, 14.0f, 0.0f},
      {"stop", 1.0f, 0.0f, 0.0f},       {"backing up to a wall", 5.0f, -3.0f, -8.0f},
  };
  float worstJump = 0.0f, worstTurn = 0.0f, nearest = 1e9f, farthest = 0.0f, leastSeenTurn = 1e9f, mostSeenTurn = -1e9f;
  Vec3 lastOffset = CameraPos() - truck->transform.Position();
  Vec3 lastView = cam->Object().transform.Forward();
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.name);
    if (std::string(leg.name) == "backing up to a wall") {
      // A building across the way back, its face 14 m behind the trailer's back: the camera, 6 m
      // past that back and higher, meets it as the rig backs up.
      const Vec3 back = trailer->transform.Position() - Heading(trailerYaw) * (kTrailer.z * 0.5f + 14.0f);
      wall.transform.SetPositionAndRotation(back + Vec3(0, 5.0f, 0) - Heading(truckYaw) * (wallSize.z * 0.5f),
                                            QuatFromEuler({0.0f, truckYaw, 0.0f}));
    }
    const int frames = static_cast<int>(std::lround(leg.seconds / kDt));
    for (int f = 0; f < frames; ++f) {
      Step(leg);
      const Vec3 offset = CameraPos() - truck->transform.Position();
      const Vec3 view = cam->Object().transform.Forward();
      worstJump = std::max(worstJump, glm::length(offset - lastOffset));
      worstTurn = std::max(worstTurn, glm::degrees(std::acos(std::clamp(glm::dot(view, lastView), -1.0f, 1.0f))));
      lastOffset = offset;
      lastView = view;
      const float d = glm::length(offset);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
      ASSERT_FALSE(Inside(CameraPos(), *truck, kTruck + Vec3(0.5f))) << "frame " << f;
      ASSERT_FALSE(Inside(CameraPos(), *trailer, kTrailer + Vec3(0.5f))) << "frame " << f;
      ASSERT_FALSE(Inside(CameraPos(), wall, wallSize)) << "frame " << f;
      // Not behind the building's face, seen from the rig.
      const Vec3 toWall = wall.transform.Position() - truck->transform.Position();
      if (std::fabs(glm::dot(CameraPos() - wall.transform.Position(), Heading(truckYaw + 90.0f))) < wallSize.x * 0.5f) {
        ASSERT_LT(glm::dot(CameraPos() - truck->transform.Position(), glm::normalize(toWall)),
                  glm::length(toWall) - wallSize.z * 0.5f)
            << "through the wall, frame " << f;
      }
      if (std::string(leg.name) == "right turn" && f > 18) {
        // How far the rig's heading is turned from the camera's view: to the right, as it turns.
        const float seen = DeltaAngle(YawOf(Vec3(view.x, 0.0f, view.z)), truckYaw);
        leastSeenTurn = std::min(leastSeenTurn, seen);
        mostSeenTurn = std::max(mostSeenTurn, seen);
      }
    }
  }
  std::printf("worst jump %.3f m, worst view turn %.2f deg a frame; distance %.1f..%.1f m; rig seen turned %.1f..%.1f deg\n",
              worstJump, worstTurn, nearest, farthest, leastSeenTurn, mostSeenTurn);
  EXPECT_GT(leastSeenTurn, 0.0f) << "in a right turn the rig is seen turning right, never left";
  EXPECT_LT(mostSeenTurn, 15.0f) << "and never from the side";
  EXPECT_LT(worstJump, 0.25f) << "no frame jumps";
  EXPECT_LT(worstTurn, 1.5f) << "nor swings the view";
  EXPECT_LT(farthest, 30.0f) << "never left behind";
  EXPECT_GT(nearest, 8.0f);
  EXPECT_GE(cam->PulledDistance(), 0.0f) << "the wall pulled the camera in";
}

// A pause: at time scale 0 the camera holds its pose, and once time runs it goes on from there
// (no swing starts again).
TEST_F(ChaseCameraDrive, AfterAPauseTheCameraGoesOnFromWhereItWas) {
  world.AdvanceRealTime(6.0, kDt);
  for (int f = 0; f < 90; ++f) Step({"turn", 0, 10.0f, 30.0f});
  const Vec3 before = CameraPos() - truck->transform.Position();
  const float yaw = cam->FollowYaw();
  world.time.timeScale = 0.0f;
  world.AdvanceRealTime(3.0, kDt);
  EXPECT_EQ(CameraPos() - truck->transform.Position(), before);
  world.time.timeScale = 1.0f;
  Step({"turn", 0, 10.0f, 30.0f});
  EXPECT_LT(glm::length(CameraPos() - truck->transform.Position() - before), 0.25f);
  EXPECT_LT(std::fabs(DeltaAngle(yaw, cam->FollowYaw())), 2.0f);
}

// Snapping behind the rig (after a revive or a move back onto the road) puts the camera straight
// behind the new heading at once, whatever it was doing.
TEST_F(ChaseCameraDrive, SnapBehindRigFacesTheNewHeadingAtOnce) {
  world.AdvanceRealTime(6.0, kDt);
  cam->orbitYaw = 70.0f;
  cam->lookBack = true;
  world.AdvanceRealTime(1.0, kDt);
  truckYaw = trailerYaw = 135.0f;
  truck->transform.SetPositionAndRotation({40.0f, 0.0f, 30.0f}, QuatFromEuler({0.0f, truckYaw, 0.0f}));
  PlaceTrailer();
  cam->lookBack = false;
  cam->SnapBehindRig();
  EXPECT_FLOAT_EQ(cam->FollowYaw(), 135.0f);
  EXPECT_EQ(cam->orbitYaw, 0.0f);
  EXPECT_EQ(cam->LookBackAmount(), 0.0f);
  const Vec3 back = CameraPos() - truck->transform.Position();
  EXPECT_NEAR(YawOf(-Vec3(back.x, 0.0f, back.z)), 135.0f, 0.1f) << "straight behind";
  EXPECT_NEAR(glm::length(Vec3(back.x, 0.0f, back.z)), cam->distance, 0.1f);
}

}  // namespace
}  // namespace rr
