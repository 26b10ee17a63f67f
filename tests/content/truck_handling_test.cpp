// How the shipped trucks handle, against a table of gold values: what the top speed, the engine
// braking, the turning circle (with and without the longest trailer) and the reverse gear come
// to on flat ground, at the size a level spawns them at. A change of the handling numbers in
// content/trucks must keep every truck inside its row. The trucks are the catalogue's; one that
// has no row here fails until it is measured and given one.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ShippedTrucks.h"
#include "content/GameContent.h"
#include "content/TruckTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/TruckController.h"

namespace rr {
namespace {

struct Gold {
  const char* file;
  float topSpeedMin, topSpeedMax;  // km/h reached on the flat
  float coastLossMin, coastLossMax;  // km/h lost in 6 s off the throttle from 70 km/h
  float circleMax;                   // turning circle at walking pace, metres (diameter)
  float circleWithTrailerMax;        // the same with the concrete trailer coupled
  float stop30Max, stop50Max, stop70Max;  // metres to a standstill on full brake, trailer coupled
};

class Rig {
 public:
  explicit Rig(const std::string& file) {
    PhysicsWorld::Install(world);
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};
    truck = &loader.VehicleTemplate(file).Instantiate(world, {0.0f, 0.3f, 0.0f}, Quat(1, 0, 0, 0));
    car = truck->GetComponent<CarController>();
    truck->transform.SetLocalScale(Vec3(1.3f));
    world.AdvanceRealTime(1.5);
  }

  void CoupleConcreteTrailer() {
    truck->GetComponent<TruckController>()->truckLoader[0]->SetActive(true);
    world.AdvanceRealTime(1.0);
  }

  // Full throttle for `seconds` or until `kmh` is reached.
  float AccelerateTo(float kmh, double seconds) {
    car->input = {.throttle = 1.0f};
    for (double t = 0.0; t < seconds && car->ForwardSpeedKmh() < kmh; t += 0.02) world.AdvanceRealTime(0.02);
    return car->ForwardSpeedKmh();
  }

  // Full brake from about `kmh` in a straight line: metres to a standstill.
  float StoppingDistance(float kmh) {
    car->SetTopSpeed(std::max(car->TopSpeed(), kmh + 10.0f));
    AccelerateTo(kmh, 60.0);
    const Vec3 from = truck->transform.Position();
    car->input = {.brake = 1.0f};
    for (double t = 0.0; t < 20.0 && car->ForwardSpeedKmh() > 0.5f; t += 0.02) world.AdvanceRealTime(0.02);
    const Vec3 d = truck->transform.Position() - from;
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  // Full lock to the right at about `kmh`, for one and a half turns: the largest span of the
  // path of the truck's origin.
  float TurningCircle(float kmh) {
    AccelerateTo(kmh, 10.0);
    Vec3 lo(1e9f), hi(-1e9f);
    float turned = 0.0f;
    Vec3 lastForward = truck->transform.Forward();
    for (double t = 0.0; t < 120.0 && turned < 540.0f; t += 0.02) {
      const float v = car->ForwardSpeedKmh();
      car->input = {.throttle = v < kmh ? 0.6f : 0.0f, .brake = v > kmh + 2.0f ? 0.3f : 0.0f, .steer = 1.0f};
      world.AdvanceRealTime(0.02);
      const Vec3 f = truck->transform.Forward();
      turned += glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(Vec3(f.x, 0, f.z)),
                                                           glm::normalize(Vec3(lastForward.x, 0, lastForward.z))),
                                                  -1.0f, 1.0f)));
      lastForward = f;
      if (turned > 180.0f) {  // past the first half turn the circle is steady
        lo = glm::min(lo, truck->transform.Position());
        hi = glm::max(hi, truck->transform.Position());
      }
    }
    if (turned < 540.0f) return 1e9f;  // never came round
    return std::max(hi.x - lo.x, hi.z - lo.z);
  }

  World world;
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
  SceneObject* truck = nullptr;
  CarController* car = nullptr;
};

// Measured by this test's own prints; a new truck's row starts from what they say.
constexpr Gold kGold[] = {
    {"content/trucks/truck_1.json", 67, 71, 25, 35, 17, 26, 5.2, 14, 27.5},
    {"content/trucks/truck_2.json", 77, 81, 25, 35, 22, 24, 5.6, 15, 29.5},
    {"content/trucks/truck_3.json", 91, 96, 25, 35, 23, 25, 5.6, 15, 29.5},
    {"content/trucks/truck_4.json", 82, 87, 25, 35, 21, 23, 5.2, 14, 27.5},
    {"content/trucks/truck_5.json", 80, 85, 25, 35, 24, 25, 6.3, 17.4, 34},
    {"content/trucks/truck_6.json", 96, 101, 25, 35, 21, 22, 5.5, 15, 29},
};

// One truck file of the catalogue a row.
class TruckHandlingTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The truck's gold row; when the table has none, a failure that says so (and nullptr).
  const Gold* GoldRow() const {
    for (const Gold& g : kGold)
      if (GetParam() == g.file) return &g;
    ADD_FAILURE() << GetParam() << " has no gold values: add its row to kGold (this test prints what it reaches)";
    return nullptr;
  }
};

TEST_P(TruckHandlingTest, ReachesItsTopSpeedAndEngineBrakesLikeALoadedTruck) {
  const std::string& file = GetParam();
  const Gold* g = GoldRow();  // measured and printed all the same, for the row a new truck needs
  Rig rig(file);
  const float top = rig.AccelerateTo(1000.0f, 60.0);
  std::printf("%s: top speed %.1f km/h (tuning %.0f)\n", file.c_str(), top, rig.car->TopSpeed());
  EXPECT_NEAR(top, rig.car->TopSpeed(), rig.car->TopSpeed() * 0.1f) << "topSpeed is the speed the truck reaches";

  Rig coast(file);
  coast.car->SetTopSpeed(std::max(top, 90.0f));  // room to reach 70 whatever the tuning
  ASSERT_GE(coast.AccelerateTo(70.0f, 60.0), 70.0f);
  const float from = coast.car->ForwardSpeedKmh();
  coast.car->input = {};
  coast.world.AdvanceRealTime(6.0);
  const float lost = from - coast.car->ForwardSpeedKmh();
  std::printf("%s: lost %.1f km/h in 6 s off the throttle from %.1f\n", file.c_str(), lost, from);
  if (!g) return;
  EXPECT_GE(top, g->topSpeedMin);
  EXPECT_LE(top, g->topSpeedMax);
  EXPECT_GE(lost, g->coastLossMin);
  EXPECT_LE(lost, g->coastLossMax);
}

// The garage's bars are the numbers the truck drives with: the catalogue takes them from the truck
// file, and the spawned truck has them.
TEST_P(TruckHandlingTest, TheGarageShowsTheNumbersTheTruckDrivesWith) {
  static GameContent content(GameContent::DefaultRoot());
  static const bool loaded = content.Load();
  ASSERT_TRUE(loaded) << content.Error();
  const std::vector<std::string> files = ShippedTruckFiles();
  const auto at = std::find(files.begin(), files.end(), GetParam()) - files.begin();
  const VehicleRef v = content.vehicles.vehicleList.At(static_cast<int>(at));
  ASSERT_NE(v, nullptr);
  Rig rig(GetParam());
  EXPECT_EQ(v->engineSpeed, rig.car->TopSpeed());
  EXPECT_EQ(v->engineTorque, rig.car->EngineTorque());
  EXPECT_EQ(v->steeringAngle, rig.car->tuning.maxSteerAngle);
  EXPECT_EQ(v->brake, rig.car->tuning.brakeForce);
}

// A full steering input turns the wheels within a tenth of a second and to full lock within half a
// second, at walking pace; letting go straightens them as fast.
TEST_P(TruckHandlingTest, TheWheelsFollowTheSteeringAtOnce) {
  Rig rig(GetParam());
  rig.AccelerateTo(8.0f, 10.0);
  auto secondsUntil = [&](float steer, auto done) {
    double t = 0.0;
    for (; t < 3.0 && !done(); t += 0.02) {
      rig.car->input = {.throttle = rig.car->ForwardSpeedKmh() < 8.0f ? 0.5f : 0.0f, .steer = steer};
      rig.world.AdvanceRealTime(0.02);
    }
    return t;
  };
  const float lock = rig.car->tuning.maxSteerAngle;
  const double answered = secondsUntil(1.0f, [&] { return rig.car->SteerAngle() > 5.0f; });
  const double locked = answered + secondsUntil(1.0f, [&] { return rig.car->SteerAngle() > 0.9f * lock; });
  const double straight = secondsUntil(0.0f, [&] { return std::fabs(rig.car->SteerAngle()) < 1.0f; });
  std::printf("%s: wheels 5 degrees over after %.2f s, 90%% of lock after %.2f s, straight %.2f s after release\n",
              GetParam().c_str(), answered, locked, straight);
  EXPECT_LE(answered, 0.1);
  EXPECT_LE(locked, 0.5);
  EXPECT_LE(straight, 0.5);
}

// A loaded rig stops from town speed in a few lengths of itself, and about in proportion to the
// square of the speed (the brakes neither fade nor lock the rig into a slide).
TEST_P(TruckHandlingTest, TheLoadedRigStopsShortFromEachSpeed) {
  const std::string& file = GetParam();
  const Gold* g = GoldRow();
  float metres[3];
  const float speeds[3] = {30.0f, 50.0f, 70.0f};
  for (int i = 0; i < 3; ++i) {
    Rig rig(file);
    rig.CoupleConcreteTrailer();
    ASSERT_NE(rig.car->CoupledTrailer(), nullptr);
    metres[i] = rig.StoppingDistance(speeds[i]);
    EXPECT_GT(rig.truck->transform.Up().y, 0.95f) << "upright after the stop from " << speeds[i];
    EXPECT_LT(std::fabs(rig.car->CoupledTrailer()->Articulation()), 5.0f) << "no jackknife from " << speeds[i];
  }
  std::printf("%s: stops from 30/50/70 km/h in %.1f / %.1f / %.1f m\n", file.c_str(), metres[0], metres[1], metres[2]);
  EXPECT_GE(metres[1], 12.0f) << "a stop from 50 km/h is no wall";
  EXPECT_LE(metres[1], 18.0f);
  if (!g) return;
  EXPECT_LE(metres[0], g->stop30Max);
  EXPECT_LE(metres[1], g->stop50Max);
  EXPECT_LE(metres[2], g->stop70Max);
}

TEST_P(TruckHandlingTest, TurnsTightEnoughAtWalkingPaceWithAndWithoutTrailer) {
  const std::string& file = GetParam();
  const Gold* g = GoldRow();
  Rig solo(file);
  const float circle = solo.TurningCircle(8.0f);
  Rig rig(file);
  rig.CoupleConcreteTrailer();
  ASSERT_NE(rig.car->CoupledTrailer(), nullptr);
  const float withTrailer = rig.TurningCircle(8.0f);
  std::printf("%s: turning circle %.1f m, with trailer %.1f m\n", file.c_str(), circle, withTrailer);
  if (g) {
    EXPECT_LE(circle, g->circleMax);
    EXPECT_LE(withTrailer, g->circleWithTrailerMax);
  }
  // Full lock at speed, then a reverse: the rig folds no further than the trailer's stop.
  rig.AccelerateTo(35.0f, 20.0);
  float folded = 0.0f;
  for (int i = 0; i < 400; ++i) {
    rig.car->input = {.throttle = i < 250 ? 0.5f : 0.0f, .brake = i < 250 ? 0.0f : 1.0f, .steer = 1.0f};
    rig.world.AdvanceRealTime(0.02);
    folded = std::max(folded, std::fabs(rig.car->CoupledTrailer()->Articulation()));
  }
  std::printf("%s: folded at most %.0f degrees\n", file.c_str(), folded);
  EXPECT_LE(folded, rig.car->CoupledTrailer()->maxArticulation + 5.0f);
  EXPECT_GT(rig.truck->transform.Up().y, 0.95f);
}

TEST_P(TruckHandlingTest, TheReverseGearDrivesBackwardsOnTheThrottle) {
  Rig rig(GetParam());
  rig.car->autoReverse = true;  // as the keyboard drives
  rig.car->SetGear(Gear::Reverse);
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(3.0);
  EXPECT_LT(rig.car->ForwardSpeedKmh(), -5.0f);
  EXPECT_EQ(rig.car->GetGear(), Gear::Reverse);
  // The brake stops it; the gear stays where the player put it.
  rig.car->input = {.brake = 1.0f};
  rig.world.AdvanceRealTime(3.0);
  EXPECT_GT(rig.car->ForwardSpeedKmh(), -1.0f);
  EXPECT_EQ(rig.car->GetGear(), Gear::Reverse);
  // Back in forward, brake held at a standstill still backs up, and the throttle then stops it
  // and drives forward again.
  rig.car->SetGear(Gear::Forward);
  rig.car->input = {.brake = 1.0f};
  rig.world.AdvanceRealTime(3.0);
  EXPECT_LT(rig.car->ForwardSpeedKmh(), -3.0f);
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(4.0);
  EXPECT_GT(rig.car->ForwardSpeedKmh(), 3.0f);
  EXPECT_EQ(rig.car->GetGear(), Gear::Forward);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TruckHandlingTest, ::testing::ValuesIn(ShippedTruckFiles()),
                         [](const auto& row) { return TruckRowName(row.param); });

// A row of the table that names no truck of the catalogue is a truck gone or renamed.
TEST(TruckHandlingGold, EveryRowIsATruckOfTheCatalogue) {
  const std::vector<std::string> shipped = ShippedTruckFiles();
  for (const Gold& g : kGold)
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), g.file), shipped.end()) << g.file << " is not in the catalogue";
}

}  // namespace
}  // namespace rr
