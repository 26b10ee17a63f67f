// The follow camera: it finds the truck by its tag when it starts and turns towards it smoothly, in
// game time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "run/CameraFollow.h"

namespace rr::test {
namespace {

float DegreesBetween(const Vec3& a, const Vec3& b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class FollowCameraTest : public ::testing::Test {
 protected:
  FollowCameraTest() {
    truck = &world.CreateObject("Truck");
    truck->tag = "Player";
    truck->transform.SetPosition(Vec3(20.0f, 0.0f, 10.0f));
    cameraObject = &world.CreateObject("Camera");
    cameraObject->transform.SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    follow = &cameraObject->AddComponent<CameraFollow>();
  }
  float OffTarget() const {
    return DegreesBetween(cameraObject->transform.Forward(), truck->transform.Position() - cameraObject->transform.Position());
  }

  World world;
  SceneObject* truck;
  SceneObject* cameraObject;
  CameraFollow* follow;
};

TEST_F(FollowCameraTest, TurnsAShareOfTheWayEachFrameAndEndsOnTheTruck) {
  const float before = OffTarget();
  world.AdvanceFrames(1);  // speed 5 at 60 frames a second: a twelfth of the turn
  EXPECT_EQ(follow->vehicle.Get(), truck);
  EXPECT_NEAR(OffTarget(), before * (1.0f - 5.0f / 60.0f), 0.05f);
  world.AdvanceFrames(120);
  EXPECT_LT(OffTarget(), 0.01f);
  EXPECT_GT(cameraObject->transform.Up().y, 0.9f);  // no roll: world up stays up
}

TEST_F(FollowCameraTest, StopsTurningWhileTheGameIsStopped) {
  world.AdvanceFrames(1);
  world.time.timeScale = 0.0f;
  const Quat held = cameraObject->transform.Rotation();
  truck->transform.SetPosition(Vec3(-30.0f, 0.0f, 5.0f));
  world.AdvanceFrames(30);
  EXPECT_EQ(cameraObject->transform.Rotation(), held);
}

TEST_F(FollowCameraTest, KeepsTheObjectTaggedWhenItStarted) {
  world.AdvanceFrames(1);
  SceneObject& other = world.CreateObject("Second Truck");
  other.tag = "Player";
  other.transform.SetPosition(Vec3(-50.0f, 0.0f, 0.0f));
  world.AdvanceFrames(120);
  EXPECT_EQ(follow->vehicle.Get(), truck);
  EXPECT_LT(OffTarget(), 0.01f);
}

}  // namespace
}  // namespace rr::test
