// A rig never gets stuck: folded to a right angle at the hitch it drives out forward and backs out,
// and nosed into a rock it backs away. Each shipped truck pulls the concrete trailer on flat ground,
// at the size a level spawns it at; the distances are gold values of the hitch's stop.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <cmath>
#include <cstdio>

#include "ShippedTrucks.h"
#include "content/TruckTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/TruckController.h"

namespace rr {
namespace {

// Seconds of a held pedal each drive out lasts.
constexpr double kSeconds = 6.0;
constexpr float kOffTheRockMin = 15.0f;  // metres backed away from a rock the rig was driven into

// Metres the truck's origin covers out of a right-angle fold, at the least, measured by this test's
// own prints: forward with the steering after the trailer until the rig is nearly straight, straight
// back on the held brake, and forward with the steering held into the fold.
struct Gold {
  const char* file;
  float forwardOutMin, backOutMin, intoFoldMin;
};
constexpr Gold kGold[] = {
    {"content/trucks/truck_1.json", 34, 20, 10}, {"content/trucks/truck_2.json", 33, 20, 10},
    {"content/trucks/truck_3.json", 25, 20, 5},  {"content/trucks/truck_4.json", 36, 20, 12},
    {"content/trucks/truck_5.json", 26, 20, 5.5}, {"content/trucks/truck_6.json", 26, 20, 6},
};

class RigEscapeTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    PhysicsWorld::Install(world);
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};
    truck = &loader.VehicleTemplate(GetParam()).Instantiate(world, {0.0f, 0.3f, 0.0f}, Quat(1, 0, 0, 0));
    car = truck->GetComponent<CarController>();
    car->autoReverse = true;  // as the keyboard drives: the held brake backs up
    truck->transform.SetLocalScale(Vec3(1.3f));
    world.AdvanceRealTime(1.5);
    truck->GetComponent<TruckController>()->truckLoader[0]->SetActive(true);
    world.AdvanceRealTime(1.0);
    trailer = car->CoupledTrailer();
  }

  // Stops the rig and swings the trailer round the hitch to `degrees` of articulation, at rest.
  void Fold(float degrees) {
    car->input = {.brake = 1.0f};
    for (int i = 0; i < 500 && std::fabs(car->ForwardSpeedKmh()) > 0.2f; ++i) world.AdvanceRealTime(0.02);
    car->input = {};
    car->SetGear(Gear::Forward);
    Transform& tt = trailer->Object().transform;
    tt.SetRotation(truck->transform.Rotation() * glm::angleAxis(glm::radians(degrees), kUp));
    const Vec3 hitch = truck->transform.TransformPoint(trailer->truckHitch);
    tt.SetPosition(tt.Position() + (hitch - tt.TransformPoint(trailer->kingpin)));
    world.AdvanceRealTime(0.02);
  }

  // Drives with `in` for `seconds`: the metres the truck's origin covered over the ground. With
  // `straightenTo` set, the steering is let go once the rig is within that many degrees of straight
  // (a driver out of a fold).
  float Hold(const VehicleInput& in, double seconds, float straightenTo = 0.0f) {
    const Vec3 from = truck->transform.Position();
    for (double t = 0.0; t < seconds; t += 0.02) {
      car->input = in;
      if (std::fabs(trailer->Articulation()) < straightenTo) car->input.steer = 0.0f;
      world.AdvanceRealTime(0.02);
    }
    const Vec3 d = truck->transform.Position() - from;
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  const Gold* GoldRow() const {
    for (const Gold& g : kGold)
      if (GetParam() == g.file) return &g;
    ADD_FAILURE() << GetParam() << " has no gold values: add its row to kGold (this test prints what it covers)";
    return nullptr;
  }

  World world;
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
  SceneObject* truck = nullptr;
  CarController* car = nullptr;
  Trailer* trailer = nullptr;
};

TEST_P(RigEscapeTest, DrivesOutOfARightAngleFoldForwardAndBack) {
  ASSERT_NE(trailer, nullptr);
  const Gold* g = GoldRow();
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Fold(90.0f * side);
    const float folded = trailer->Articulation();
    // The trailer's nose turned towards +yaw (to the left): the truck steers after it to
    // straighten up, and the steering input is positive to the right.
    const float out = Hold({.throttle = 1.0f, .steer = -side}, kSeconds, 10.0f);
    const float after = trailer->Articulation();
    Fold(90.0f * side);
    const float back = Hold({.brake = 1.0f}, kSeconds);  // straight back: the trailer is pushed round
    Fold(90.0f * side);
    const float into = Hold({.throttle = 1.0f, .steer = side}, kSeconds);  // steering into the fold
    std::printf("%s: folded %.0f degrees; in %.0f s forward out %.1f m (then %.0f degrees), back %.1f m, "
                "forward steering into the fold %.1f m\n",
                GetParam().c_str(), folded, kSeconds, out, after, back, into);
    EXPECT_GT(std::fabs(folded), 85.0f) << "the fixture folds the rig";
    EXPECT_LT(std::fabs(after), 15.0f) << "driving out straightens the rig";
    EXPECT_GT(truck->transform.Up().y, 0.95f);
    if (!g) continue;
    EXPECT_GE(out, g->forwardOutMin);
    EXPECT_GE(back, g->backOutMin);
    EXPECT_GE(into, g->intoFoldMin);
  }
}

TEST_P(RigEscapeTest, BacksAwayFromARockItWasDrivenInto) {
  ASSERT_NE(trailer, nullptr);
  SceneObject& rock = world.CreateObject("Rock");
  rock.transform.SetPosition({0.0f, 1.0f, 30.0f});
  rock.AddComponent<BoxCollider>().size = {6.0f, 2.0f, 3.0f};
  Hold({.throttle = 1.0f}, 8.0);  // into the rock, and held against it
  const float pressed = truck->transform.Position().z;
  EXPECT_LT(pressed, 30.0f) << "the rock stops the rig";
  const float back = Hold({.brake = 1.0f}, kSeconds);
  std::printf("%s: against the rock at z %.1f, backed %.1f m in %.0f s\n", GetParam().c_str(), pressed, back,
              kSeconds);
  EXPECT_GE(back, kOffTheRockMin);
  EXPECT_GT(truck->transform.Up().y, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RigEscapeTest, ::testing::ValuesIn(ShippedTruckFiles()),
                         [](const auto& row) { return TruckRowName(row.param); });

}  // namespace
}  // namespace rr
