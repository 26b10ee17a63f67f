// A semi-trailer on the truck's hitch: coupling when shown, following through straights and
// turns, staying behind when uncoupled, and the chase camera's refocus on truck and trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TruckOnGround.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"

namespace rr {
namespace {

class TrailerTest : public test::TruckOnGround {
 protected:
  TrailerTest() {
    // Carried hidden on the truck, roughly behind it, until the level couples it.
    trailerObject = &truck->CreateChild("Trailer");
    trailerObject->transform.SetLocalPosition({0.3f, 0.2f, -7.5f});
    trailer = &Trailer::AddTo(*trailerObject);
    trailerObject->SetActive(false);
    Settle();
  }

  float HitchGap() const {
    return glm::distance(truck->transform.TransformPoint(trailer->truckHitch),
                         trailerObject->transform.TransformPoint(trailer->kingpin));
  }

  SceneObject* trailerObject = nullptr;
  Trailer* trailer = nullptr;
};

TEST_F(TrailerTest, ShownTrailerCouplesAndFollowsTheTruckThroughATurn) {
  ASSERT_EQ(car->CoupledTrailer(), nullptr);
  trailerObject->SetActive(true);
  ASSERT_EQ(car->CoupledTrailer(), trailer);
  EXPECT_LT(HitchGap(), 1e-3f) << "lined up on the hitch when coupled";
  world.AdvanceRealTime(1.0);
  EXPECT_LT(HitchGap(), 0.05f);
  EXPECT_NEAR(trailerObject->transform.Position().y, 0.0f, 0.15f) << "standing on its wheels";

  car->input = {.throttle = 1.0f};
  float maxGap = 0.0f, minUp = 1.0f;
  for (int i = 0; i < 8 * 60; ++i) {
    world.AdvanceFrames(1);
    maxGap = std::max(maxGap, HitchGap());
    minUp = std::min(minUp, trailerObject->transform.Up().y);
  }
  EXPECT_GT(truck->transform.Position().z, 60.0f);
  EXPECT_GT(car->ForwardSpeedKmh(), 50.0f) << "the trailer slows the truck without stopping it";
  EXPECT_LT(trailerObject->transform.Position().z, truck->transform.Position().z - 5.0f) << "behind the truck";

  car->input = {.throttle = 0.4f, .steer = -1.0f};
  float maxAngle = 0.0f;
  for (int i = 0; i < 10 * 60; ++i) {
    world.AdvanceFrames(1);
    maxGap = std::max(maxGap, HitchGap());
    minUp = std::min({minUp, trailerObject->transform.Up().y, truck->transform.Up().y});
    maxAngle = std::max(maxAngle, std::fabs(DeltaAngle(truck->transform.EulerAngles().y,
                                                       trailerObject->transform.EulerAngles().y)));
  }
  EXPECT_LT(maxGap, 0.1f) << "the hitch holds";
  EXPECT_GT(minUp, 0.95f) << "neither rolls over";
  EXPECT_GT(maxAngle, 5.0f) << "the trailer swings on the hitch";
  EXPECT_LT(maxAngle, 80.0f);
}

TEST_F(TrailerTest, UncoupledTrailerStaysWhereItIsAndHidingItUncouples) {
  trailerObject->SetActive(true);
  world.AdvanceRealTime(1.0);
  car->Uncouple();
  EXPECT_EQ(car->CoupledTrailer(), nullptr);
  // Its nose drops onto the frame and then the ground as the truck pulls out from under it; its
  // wheels stay about where they were while the truck drives off.
  auto rearAxle = [&] {
    Vec3 p = trailerObject->transform.TransformPoint(trailer->wheelPositions.back());
    return Vec2(p.x, p.z);
  };
  const Vec2 parked = rearAxle();
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(4.0);
  EXPECT_GT(truck->transform.Position().z, 20.0f);
  EXPECT_LT(glm::distance(rearAxle(), parked), 1.0f) << "held by its parking brake, not towed";

  // Coupling again, then hiding the trailer with the truck's other parts, leaves the truck free.
  car->Couple(*trailer);
  EXPECT_EQ(car->CoupledTrailer(), trailer);
  trailerObject->SetActive(false);
  EXPECT_EQ(car->CoupledTrailer(), nullptr);
  EXPECT_EQ(trailer->Truck(), nullptr);
}

TEST_F(TrailerTest, CouplingRefocusesTheChaseCameraOnTruckAndTrailer) {
  SceneObject& camObject = world.CreateObject("Camera");
  auto& cam = camObject.AddComponent<ChaseCamera>();
  cam.target = truck;
  world.AdvanceFrames(1);
  EXPECT_NEAR(glm::distance(camObject.transform.Position(), truck->transform.Position()),
              std::sqrt(9.0f * 9.0f + 6.0f * 6.0f), 0.2f);

  trailerObject->SetActive(true);
  EXPECT_TRUE(cam.Refocusing());
  auto largest = [](const WorldBounds& b) { return std::max({b.Extents().x, b.Extents().y, b.Extents().z}); };
  const float size = largest(*physics.Bounds(*truck)) + largest(*physics.Bounds(*trailerObject));
  world.AdvanceRealTime(5.1);
  EXPECT_FALSE(cam.Refocusing());
  // Five seconds of moving by the frame's delta leaves under 1% of the way: at least the size
  // rule, and clear of the trailer, behind its back and above its top.
  EXPECT_GT(cam.distance, 0.99f * size * cam.trailerDistanceFactor);
  EXPECT_GT(cam.height, 0.99f * size * cam.trailerHeightFactor);
  const WorldBounds rig = *physics.Bounds(*trailerObject);
  const Vec3 at = camObject.transform.Position();
  EXPECT_GT(at.y, rig.max.y + 0.9f * cam.trailerClearAbove) << "above the trailer";
  EXPECT_LT(at.z, rig.min.z - 0.9f * cam.trailerClearBehind) << "behind it (the truck faces +Z)";
  const float after = cam.distance;
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(cam.distance, after) << "the refocus ends after five seconds";
}

}  // namespace
}  // namespace rr
