// The rig's drawn life: exhaust smoke that follows the throttle, skid marks under hard braking that
// fade, a flag's sway; none of it in a world that draws no models, and none at a quality without
// particles enough. A shipped truck on a flat box, as a level spawns it.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <memory>

#include "content/TruckTemplateLoader.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/CarController.h"
#include "run/PoleSway.h"
#include "run/RigLife.h"
#include "run/SkidMarks.h"

namespace rr {
namespace {

// Drives a truck on open ground by setting its pedals and letting world time run, then reads what
// was drawn: emission rates, live particles and mark opacity. Rig puts physics and the Application
// service into the world before it spawns the truck, so the truck starts up under the chosen
// settings. Tests write car->input, which stays in force until replaced, and advance the world
// before looking. The smoke, dust and road functions, the mark pool and the pole's sway are also
// checked directly, without a truck.
struct Rig {
  World world;
  std::shared_ptr<Application> app;
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
  SceneObject* truck = nullptr;
  CarController* car = nullptr;

  Rig(bool drawsModels, float particles) {
    PhysicsWorld::Install(world);
    app = std::make_shared<Application>(&world);
    app->drawsModels = drawsModels;
    QualityLevel q;
    q.particles = particles;
    app->qualityLevels = {q};
    world.SetService<Application>(app);
    SceneObject& ground = world.CreateObject("Ground");
    // The box is 1 m high, so centring it at -0.5 puts its top at y = 0; the truck, spawned at
    // 0.3, settles onto it during the second run below.
    ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};
    truck = &loader.VehicleTemplate("content/trucks/truck_1.json").Instantiate(world, {0.0f, 0.3f, 0.0f}, Quat(1, 0, 0, 0));
    car = truck->GetComponent<CarController>();
    truck->transform.SetLocalScale(Vec3(1.3f));
    world.AdvanceRealTime(1.0);
  }
  RigLife* Life() const { return truck->GetComponent<RigLife>(); }
  // Dereferences both the component and the first exhaust, so a test must first assert that Life()
  // is not null and Exhausts() is not empty.
  float ExhaustRate() const {
    return Life()->Exhausts().front()->GetComponent<ParticleEffect>()->settings.ratePerSecond;
  }
};

TEST(RigLifeTest, NoneOfItWithoutDrawnModelsOrWithTooFewParticles) {
  // Each row breaks one condition and keeps the other: full particles without models, then models
  // with a quarter of the particles.
  for (auto [draws, particles] : {std::pair{false, 1.0f}, std::pair{true, 0.25f}}) {
    Rig rig(draws, particles);
    EXPECT_EQ(rig.Life(), nullptr) << draws << " " << particles;
    rig.car->input = {.throttle = 1.0f};
    rig.world.AdvanceRealTime(4.0);
    rig.car->input = {.brake = 1.0f};
    rig.world.AdvanceRealTime(2.0);
    EXPECT_EQ(rig.world.FindComponent<SkidMarks>(), nullptr);
    EXPECT_EQ(rig.world.FindComponent<ParticleEffect>(), nullptr);
  }
}

TEST(RigLifeTest, ExhaustFollowsTheThrottleMoreAndDarkerUnderLoad) {
  const RigLife::Smoke idle = RigLife::ExhaustSmoke(0.0f, 1.0f), full = RigLife::ExhaustSmoke(1.0f, 1.0f);
  EXPECT_GT(full.rate, 4.0f * idle.rate);
  EXPECT_LT(full.color.r, idle.color.r);
  EXPECT_GT(full.color.a, idle.color.a);
  EXPECT_NEAR(RigLife::ExhaustSmoke(1.0f, 0.5f).rate, full.rate * 0.5f, 1e-4f);

  Rig rig(true, 1.0f);
  ASSERT_NE(rig.Life(), nullptr);
  ASSERT_FALSE(rig.Life()->Exhausts().empty()) << "truck_1 has an ExhaustTip_0 node";
  const float atIdle = rig.ExhaustRate();
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(0.5);
  EXPECT_GT(rig.ExhaustRate(), 4.0f * atIdle);
  EXPECT_GT(rig.Life()->Exhausts().front()->GetComponent<ParticleEffect>()->Particles().size(), 5u);
  rig.car->input = {};
  rig.world.AdvanceRealTime(0.5);
  EXPECT_FLOAT_EQ(rig.ExhaustRate(), atIdle);
}

TEST(RigLifeTest, DustOnlyWhenMovingOffTheRoad) {
  EXPECT_EQ(RigLife::DustRate(3.0f, 1.0f), 0.0f);
  EXPECT_GT(RigLife::DustRate(40.0f, 1.0f), RigLife::DustRate(10.0f, 1.0f));
  // A road 8 wide along x = 0 reaches 4 to each side, so x = 3.5 is on it and 4.5 is off; z = 60
  // is past its end at 50.
  const std::vector<RigLife::Road> roads{{{0.0f, -50.0f}, {0.0f, 50.0f}, 8.0f}};
  EXPECT_TRUE(RigLife::OnRoad(roads, {3.5f, 10.0f}));
  EXPECT_FALSE(RigLife::OnRoad(roads, {4.5f, 10.0f}));
  EXPECT_FALSE(RigLife::OnRoad(roads, {0.0f, 60.0f}));

  // The test's ground has no roads: a rig at speed throws dust from its wheels.
  Rig rig(true, 1.0f);
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(4.0);
  size_t dust = 0;
  for (const auto& d : rig.Life()->Dust()) dust += d->GetComponent<ParticleEffect>()->Particles().size();
  EXPECT_GT(dust, 10u);
}

TEST(RigLifeTest, SkidMarksUnderHardBrakingFadeAndArePooled) {
  Rig rig(true, 1.0f);
  // Gentle braking leaves none.
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(4.0);
  rig.car->input = {.brake = 0.3f};
  rig.world.AdvanceRealTime(0.5);
  // Marks() stays null until there is a mark to lay, so the pointer itself shows that nothing
  // skidded.
  EXPECT_EQ(rig.Life()->Marks(), nullptr);
  rig.car->input = {.throttle = 1.0f};
  rig.world.AdvanceRealTime(3.0);
  rig.car->input = {.brake = 1.0f};
  rig.world.AdvanceRealTime(3.0);
  SkidMarks* marks = rig.Life()->Marks();
  ASSERT_NE(marks, nullptr);
  EXPECT_GT(marks->Live(), 4u);
  EXPECT_LE(marks->Pooled(), SkidMarks::kCap);
  const float fresh = marks->NewestOpacity();
  EXPECT_GT(fresh, 0.3f);
  // Half a fade must take off more than a quarter of the opacity; the full fade added after it
  // makes one and a half, enough for the last mark to expire.
  rig.world.AdvanceRealTime(SkidMarks::kFadeSeconds * 0.5);
  EXPECT_LT(marks->NewestOpacity(), fresh * 0.75f);
  rig.world.AdvanceRealTime(SkidMarks::kFadeSeconds);
  EXPECT_EQ(marks->Live(), 0u);
  EXPECT_EQ(marks->NewestOpacity(), 0.0f);
}

TEST(RigLifeTest, SkidMarkPoolReusesTheOldestPastItsCap) {
  World world;
  SkidMarks& marks = world.CreateObject("Skid marks").AddComponent<SkidMarks>();
  // No time passes between the calls, so no mark can fade and free its place; the last 30 must
  // take over marks already in use.
  for (size_t i = 0; i < SkidMarks::kCap + 30; ++i)
    marks.Lay(Vec3(0.0f, 0.0f, static_cast<float>(i)), Vec3(0.0f, 0.0f, static_cast<float>(i) + 0.8f));
  EXPECT_EQ(marks.Pooled(), SkidMarks::kCap);
  EXPECT_EQ(marks.Live(), SkidMarks::kCap);
  EXPECT_EQ(marks.Object().ChildCount(), SkidMarks::kCap);
}

TEST(RigLifeTest, PoleSwaySwingsBothWaysWithinItsAmplitude) {
  PoleSway sway;
  // Both start at zero, so a sway to one side only would leave the other at zero and fail its
  // bound. The 400 steps of 0.05 s cover 20 s.
  float lo = 0.0f, hi = 0.0f;
  for (int i = 0; i < 400; ++i) {
    const float y = sway.YawAt(i * 0.05);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_LT(lo, -0.4f * sway.amplitude);
  EXPECT_GT(hi, 0.4f * sway.amplitude);
  EXPECT_LE(std::max(-lo, hi), sway.amplitude);
}

}  // namespace
}  // namespace rr
