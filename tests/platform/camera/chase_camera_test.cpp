// The chase camera behind the truck: where it sits and how it follows, the drag area that orbits
// it, and walls that pull it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/camera/CameraDragArea.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    target = &world.CreateObject("Truck");
    target->transform.SetPositionAndRotation({10, 0, 10}, QuatFromEuler({0, 90, 0}));  // facing +X
    SceneObject& camObject = world.CreateObject("Camera");
    cam = &camObject.AddComponent<ChaseCamera>();
    cam->target = target;
    world.AdvanceFrames(1);
  }
  Vec3 CameraPos() const { return cam->Object().transform.Position(); }
  World world;
  SceneObject* target = nullptr;
  ChaseCamera* cam = nullptr;
};

TEST_F(CameraTest, ChaseCameraSitsBehindAndAboveLookingAtTheTarget) {
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 1e-3f);
  const Vec3 look = glm::normalize(Vec3(10, 1.5f, 10) - CameraPos());
  EXPECT_NEAR(glm::dot(cam->Object().transform.Forward(), look), 1.0f, 1e-4f);

  target->transform.SetPosition({30, 0, 10});
  world.AdvanceFrames(1);
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(21, 6, 10)), 0.0f, 1e-3f) << "held firmly behind: no lag";

  world.time.timeScale = 0.0f;
  target->transform.SetPosition({60, 0, 10});
  world.AdvanceRealTime(1.0);
  EXPECT_NEAR(CameraPos().x, 21.0f, 0.05f) << "frozen at time scale 0";
}

TEST_F(CameraTest, DraggingOrbitsTheCameraAndReportsEveryMove) {
  auto& area = world.CreateObject("DragArea").AddComponent<CameraDragArea>();
  int drags = 0;
  area.onDrag = [&] { ++drags; };
  area.BeginDrag();
  area.Drag({450, 0});  // 45 degrees round to the truck's right (+Z when facing +X)
  area.Drag({450, 40});
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(drags, 2);
  EXPECT_FLOAT_EQ(cam->orbitYaw, 90.0f) << "held while the finger is down";
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(10, 6, 19)), 0.0f, 0.1f);

  area.EndDrag();
  world.AdvanceRealTime(2.0);
  EXPECT_EQ(cam->orbitYaw, 0.0f) << "eases back behind the truck";
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 0.1f);
}

TEST_F(CameraTest, AWallBehindPullsTheCameraInAndReversingRaisesIt) {
  PhysicsWorld::Install(world);
  SceneObject& wall = world.CreateObject("Wall");
  wall.transform.SetPosition({4, 3, 10});  // between the truck (x 10) and the camera (x 1)
  wall.AddComponent<BoxCollider>().size = {0.5f, 8.0f, 8.0f};
  world.AdvanceRealTime(1.0);
  EXPECT_GT(CameraPos().x, 4.25f) << "in front of the wall, not in or behind it";
  wall.SetActive(false);
  world.AdvanceRealTime(3.0);
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 0.2f) << "back out once clear";

  // Backing up it stays behind the cab, higher, looking down over the back of the rig.
  const float pitchForward = cam->Object().transform.Forward().y;
  cam->lookBack = true;
  world.AdvanceRealTime(2.0);
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6 + cam->reverseRise, 10)), 0.0f, 0.2f) << "risen, not swung round";
  const Vec3 lookedAt = Vec3(10 - cam->reverseLookBehind * cam->distance, 1.5f, 10);
  EXPECT_NEAR(glm::dot(cam->Object().transform.Forward(), glm::normalize(lookedAt - CameraPos())), 1.0f, 1e-3f);
  EXPECT_LT(cam->Object().transform.Forward().y, pitchForward) << "a steeper look down";
  cam->lookBack = false;
  world.AdvanceRealTime(2.0);
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 0.2f);
}

// A wall closing in on the line of sight: as the truck backs towards it, or as a building's corner
// sweeps across while the rig turns. The camera comes in a bounded step a frame and is never in or
// behind the wall; once the wall goes, it eases back out as gently.
TEST_F(CameraTest, TheCameraEasesInBeforeAWallAndNeverEndsInsideIt) {
  struct Row {
    const char* name;
    Vec3 wallSize, wallStart, wallVelocity, truckVelocity;
  };
  const std::vector<Row> rows = {
      {"backing towards a wall", {0.5f, 8.0f, 12.0f}, {-1.0f, 3.0f, 10.0f}, {0, 0, 0}, {-3.0f, 0, 0}},
      {"a corner sweeping in from the side", {4.0f, 8.0f, 4.0f}, {3.0f, 3.0f, 16.0f}, {0, 0, -3.0f}, {0, 0, 0}},
  };
  PhysicsWorld::Install(world);
  const float dt = 1.0f / 60.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    target->transform.SetPosition({10, 0, 10});
    SceneObject& wall = world.CreateObject("Wall");
    wall.transform.SetPosition({-40, 3, 10});
    wall.AddComponent<BoxCollider>().size = row.wallSize;
    world.AdvanceRealTime(3.0);  // settled behind the truck, nothing in the way
    ASSERT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 0.05f);
    wall.transform.SetPosition(row.wallStart);
    auto lookDistance = [&] { return glm::distance(CameraPos(), target->transform.Position() + Vec3(0, 1.5f, 0)); };
    float last = lookDistance(), least = last, biggestStep = 0.0f;
    auto inWall = [&] {
      const Vec3 d = glm::abs(CameraPos() - wall.transform.Position()) - row.wallSize * 0.5f;
      return d.x < 0.0f && d.y < 0.0f && d.z < 0.0f;
    };
    auto behindWall = [&] {
      return CameraPos().x < wall.transform.Position().x - row.wallSize.x * 0.5f &&
             std::fabs(CameraPos().z - wall.transform.Position().z) < row.wallSize.z * 0.5f;
    };
    for (int frame = 0; frame < 120; ++frame) {
      wall.transform.SetPosition(wall.transform.Position() + row.wallVelocity * dt);
      target->transform.SetPosition(target->transform.Position() + row.truckVelocity * dt);
      world.AdvanceFrames(1);
      const float now = lookDistance();
      biggestStep = std::max(biggestStep, std::fabs(now - last));
      last = now;
      least = std::min(least, now);
      ASSERT_FALSE(inWall()) << "frame " << frame << " at " << CameraPos().x << ", " << CameraPos().z;
      ASSERT_FALSE(behindWall()) << "frame " << frame;
    }
    EXPECT_LT(least, 7.0f) << "the wall pulled it in";
    // The pull-in speed plus what the truck's own motion adds through the follow smoothing.
    EXPECT_LE(biggestStep, (cam->pullInSpeed + 3.0f) * dt + 0.01f);

    world.Destroy(wall);
    world.AdvanceFrames(1);
    last = lookDistance();
    biggestStep = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
      world.AdvanceFrames(1);
      biggestStep = std::max(biggestStep, std::fabs(lookDistance() - last));
      last = lookDistance();
    }
    EXPECT_NEAR(last, std::sqrt(81.0f + 4.5f * 4.5f), 0.1f) << "all the way back out";
    EXPECT_LE(biggestStep, cam->pullOutSpeed * dt + 0.01f);
  }
}

// A wall just ahead of the truck, between it and the point ahead it looks at, is not in the way of
// the view from behind: the camera stays behind the truck at its full distance.
TEST_F(CameraTest, AWallTheTruckFacesLeavesTheCameraBehindIt) {
  PhysicsWorld::Install(world);
  cam->lookAhead = 6.0f;
  SceneObject& wall = world.CreateObject("Wall");
  wall.transform.SetPosition({13, 3, 10});
  wall.AddComponent<BoxCollider>().size = {0.5f, 8.0f, 12.0f};
  cam->SnapBehindRig();
  world.AdvanceRealTime(1.0);
  EXPECT_NEAR(glm::distance(CameraPos(), Vec3(1, 6, 10)), 0.0f, 0.05f);
  EXPECT_LT(cam->PulledDistance(), 0.0f) << "nothing pulls it in";
}

}  // namespace
}  // namespace rr
