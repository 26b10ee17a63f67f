// The truck's contact rules through Bullet contacts: the truck slides into zones, hurdles and
// coins of a level built by the level loader, and the world steps as in a run.
#include <gtest/gtest.h>

#include <functional>

#include "LevelHandlerFixture.h"
#include "platform/render/MeshRenderer.h"
#include "run/CoinsController.h"

namespace rr::test {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class ContactTest : public RunFixture {
 public:
  CarController* Car() const { return gm->Car(); }
};

// --- route and fail zones -----------------------------------------------------------------------

struct ZoneRow {
  const char* name;
  // Route points to reveal before the drive (the zone must be shown to be there).
  int reveal;
  // Where the slide along +Z starts; 10 m/s for 1.2 s crosses the zone that starts 5 m ahead.
  float fromZ;
  std::function<void(nlohmann::json&)> edit;
  std::function<void(ContactTest&)> check;
};

class ContactZoneCase : public ContactTest, public ::testing::WithParamInterface<ZoneRow> {};

TEST_P(ContactZoneCase, DrivingIntoTheZoneFiresItsRule) {
  const ZoneRow& row = GetParam();
  nlohmann::json level = BaseLevel();
  if (row.edit) row.edit(level);
  StartRun(LevelFromJson(level));
  for (int i = 0; i < row.reveal; ++i) Route()->GoToNextPath();
  Slide(Vec3(0.0f, 0.0f, row.fromZ), Vec3(0.0f, 0.0f, 10.0f), 1.2);
  row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ContactZoneCase,
    ::testing::Values(
        ZoneRow{"LoaderCouplesTheTrailer", 0, 18.0f, nullptr,
                [](ContactTest& run) {
                  EXPECT_TRUE(run.Shown(run.Rules()->truckLoader[0]));
                  EXPECT_FALSE(run.Shown(run.Rules()->truckLoader[1]));
                  EXPECT_EQ(run.Route()->CurrentPointIndex(), 2);
                  EXPECT_EQ(run.instruction->text, "Load");
                  EXPECT_FALSE(run.gm->isLevelComplete);
                }},
        ZoneRow{"LoadTakesOnTheCargo", 1, 48.0f, nullptr,
                [](ContactTest& run) {
                  EXPECT_TRUE(run.Shown(run.Rules()->currentLoadingObject.concreteLoadingObjects[1]));  // Pipe
                  EXPECT_FALSE(run.Shown(run.Route()->loadedObject));
                  EXPECT_EQ(run.Route()->CurrentPointIndex(), 3);
                  EXPECT_FALSE(run.Body()->isKinematic);
                }},
        ZoneRow{"FinishOnTheLastPointCompletesAndStopsTheGame", 2, 78.0f, nullptr,
                [](ContactTest& run) {
                  EXPECT_TRUE(run.gm->isLevelComplete);
                  EXPECT_EQ(run.world.time.timeScale, 0.0f);
                }},
        ZoneRow{"FailFailsKillsTheEngineAndStopsTheGame", 0, -18.0f,
                [](nlohmann::json& l) {
                  l["zones"].push_back({{"id", "pit"}, {"tag", "Fail"}, {"position", {0, 0, -10}}, {"size", {10, 6}}});
                },
                [](ContactTest& run) {
                  EXPECT_TRUE(run.gm->isLevelFailed);
                  EXPECT_FALSE(run.Car()->engineRunning);
                  EXPECT_EQ(run.world.time.timeScale, 0.0f);
                  EXPECT_EQ(run.Route()->CurrentPointIndex(), 1);
                }},
        // A hidden route point is not there to drive into.
        ZoneRow{"HiddenPointDoesNothing", 0, 48.0f, nullptr,
                [](ContactTest& run) {
                  EXPECT_EQ(run.Route()->CurrentPointIndex(), 1);
                  EXPECT_FALSE(run.Shown(run.Rules()->currentLoadingObject.concreteLoadingObjects[1]));
                  EXPECT_EQ(run.world.time.timeScale, 1.0f);
                }}),
    [](const auto& row) { return std::string(row.param.name); });

// A loader or load zone works once: backing out and driving in again must not skip a point.
TEST_F(ContactTest, AUsedLoaderZoneDoesNotMoveTheRouteOnAgain) {
  StartRun(LevelFromJson(BaseLevel()));
  Slide(Vec3(0.0f, 0.0f, 18.0f), Vec3(0.0f, 0.0f, 10.0f), 1.2);
  ASSERT_EQ(Route()->CurrentPointIndex(), 2);
  Slide(Vec3(0.0f, 0.0f, 18.0f), Vec3(0.0f, 0.0f, 10.0f), 1.2);
  EXPECT_EQ(Route()->CurrentPointIndex(), 2);
  EXPECT_EQ(instruction->text, "Load");
}

// A Finish zone that is not the last point (possible in code, refused in level files) still moves
// the route on and slows the game to a stop, which real-time waits outlast.
TEST_F(ContactTest, FinishBeforeTheEndAdvancesAndFreezesTheGame) {
  StartRun(ObjectTemplate("Two Finishes", [](SceneObject& root) {
    auto& h = root.AddComponent<LevelHandler>();
    h.vehicleSpawner = root.CreateChild("Spawner");
    root.CreateChild("Camera Pose");
    for (int i = 0; i < 2; ++i) {
      SceneObject& zone = root.CreateChild("Finish " + std::to_string(i));
      zone.tag = "Finish";
      zone.transform.SetLocalPosition(Vec3(0.0f, 0.0f, 30.0f + 100.0f * i));
      auto& box = zone.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = Vec3(10.0f, 4.0f, 10.0f);
      box.center = Vec3(0.0f, 2.0f, 0.0f);
      h.points.emplace_back(zone);
      h.instructionText.push_back("Finish " + std::to_string(i));
    }
    h.totalPathNumber = 2;
  }));
  SceneObject* marker = &world.CreateObject("Real Clock");
  bool realWaitDone = false;
  struct Waiter {
    static TimedRoutine After(bool& flag) {
      co_await WaitRealSeconds(1.0);
      flag = true;
    }
  };
  Slide(Vec3(0.0f, 0.0f, 18.0f), Vec3(0.0f, 0.0f, 10.0f), 1.0);
  EXPECT_EQ(Route()->CurrentPointIndex(), 2);
  EXPECT_TRUE(Shown(Route()->points[1]));
  EXPECT_EQ(instruction->text, "Finish 1");
  EXPECT_FALSE(gm->isLevelComplete);
  EXPECT_EQ(world.time.timeScale, 0.0f);
  const Vec3 stoppedAt = Truck()->transform.Position();
  marker->StartRoutine(Waiter::After(realWaitDone));
  world.AdvanceRealTime(1.1);
  EXPECT_TRUE(realWaitDone);
  EXPECT_EQ(world.time.timeScale, 0.0f);
  EXPECT_EQ(Truck()->transform.Position(), stoppedAt);
}

// The slide counts 0.2 s of game time, so it lasts longer in real time as the game slows; below
// 0.1 the scale drops straight to 0.
TEST_F(ContactTest, FinishSlidesTheTimeScaleDownAndSnapsItToZero) {
  StartRun(LevelFromJson(BaseLevel()));
  Route()->GoToNextPath();
  Route()->GoToNextPath();
  PlaceTruck(Vec3(0.0f, 0.0f, 80.0f));
  world.AdvanceFrames(1);
  Body()->SetVelocity(Vec3(0.0f, 0.0f, 10.0f));
  for (int i = 0; i < 60 && !gm->isLevelComplete; ++i) world.AdvanceFrames(1);
  ASSERT_TRUE(gm->isLevelComplete);
  float previous = world.time.timeScale;
  bool sawSlowMotion = false;
  for (int frame = 0; frame < 60; ++frame) {
    world.AdvanceFrames(1);
    const float s = world.time.timeScale;
    EXPECT_LE(s, previous) << "frame " << frame;
    EXPECT_TRUE(s == 0.0f || s >= 0.1f) << "frame " << frame << ": " << s;
    sawSlowMotion = sawSlowMotion || (s > 0.0f && s < 1.0f);
    previous = s;
  }
  EXPECT_TRUE(sawSlowMotion);
  EXPECT_EQ(world.time.timeScale, 0.0f);
}

// --- hurdles ------------------------------------------------------------------------------------

class HurdleTest : public ContactTest {
 protected:
  // Two hurdles across the lane behind the spawn and a fail zone in front of the loader.
  void Start() {
    nlohmann::json level = BaseLevel();
    level["hurdles"] = {{{"position", {0, 0, -12}}, {"size", {6, 3, 1}}},
                        {{"position", {40, 0, -12}}, {"size", {6, 3, 1}}}};
    level["zones"].push_back({{"id", "pit"}, {"tag", "Fail"}, {"position", {-40, 0, 0}}, {"size", {10, 10}}});
    StartRun(LevelFromJson(level));
  }
  SceneObject* Hurdle(int i) const { return LevelPart("Hurdles/Hurdle " + std::to_string(i)); }
  Color HurdleColor(int i) const { return Hurdle(i)->GetComponent<MeshRenderer>()->material.color; }
  void HitHurdle(float x) { Slide(Vec3(x, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -10.0f), 1.0); }
};

TEST_F(HurdleTest, HittingAHurdleFailsOnceTurnsItRedAndRaisesTheDrag) {
  Start();
  HitHurdle(0.0f);
  EXPECT_TRUE(gm->isLevelFailed);
  EXPECT_TRUE(Rules()->IsLevelFailed());
  EXPECT_EQ(HurdleColor(0), kRed);
  EXPECT_NE(HurdleColor(1), kRed);
  EXPECT_FLOAT_EQ(Body()->drag, 7.0f);
  EXPECT_EQ(haptics->Count(HapticKind::Failure), 1);  // the fail screen's own pulse comes 1.5 s later
  EXPECT_EQ(world.time.timeScale, 1.0f);

  // After a revive hurdles no longer fail the level; fail zones still do.
  gm->ReviveGame();
  Body()->drag = 0.0f;
  HitHurdle(40.0f);
  EXPECT_FALSE(gm->isLevelFailed);
  EXPECT_NE(HurdleColor(1), kRed);
  EXPECT_FLOAT_EQ(Body()->drag, 0.0f);
  Slide(Vec3(-40.0f, 0.0f, -12.0f), Vec3(0.0f, 0.0f, 10.0f), 1.0);
  EXPECT_TRUE(gm->isLevelFailed);
}

TEST_F(HurdleTest, AHurdleAfterTheLevelIsCompleteDoesNothing) {
  Start();
  gm->LevelCompleted();
  HitHurdle(0.0f);
  EXPECT_FALSE(gm->isLevelFailed);
  EXPECT_FALSE(Rules()->IsLevelFailed());
  EXPECT_NE(HurdleColor(0), kRed);
  EXPECT_FLOAT_EQ(Body()->drag, 0.0f);
  EXPECT_EQ(haptics->Count(HapticKind::Failure), 0);
}

// --- coins --------------------------------------------------------------------------------------

struct CoinRow {
  const char* name;
  bool secondCollider;
  int coins;
};

class CoinTest : public ContactTest, public ::testing::WithParamInterface<CoinRow> {};

TEST_P(CoinTest, EachVehicleColliderStartsAFlightThatCountsWhenItLands) {
  TestTruck truck;
  truck.secondCollider = GetParam().secondCollider;
  nlohmann::json level = BaseLevel();
  level["coins"] = {{0, 1.6, -10}};
  StartRun(LevelFromJson(level), truck);
  SceneObject* coin = LevelPart("Coins/Coin 0");
  ASSERT_NE(coin, nullptr);
  Slide(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -10.0f), 0.7);
  Body()->SetVelocity(Vec3(0.0f));
  // The coin flies up in scaled time and counts only when the flight ends.
  const float midway = coin->transform.Position().y;
  EXPECT_GT(midway, 1.6f);
  EXPECT_TRUE(coin->ActiveSelf());
  EXPECT_EQ(gm->collectedCoin, 0);
  EXPECT_EQ(SoundPlays(SoundType::Coins), GetParam().coins / 10);
  world.AdvanceRealTime(4.5);
  EXPECT_EQ(gm->collectedCoin, GetParam().coins);
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_NEAR(coin->transform.Position().y, CoinsController::kFlightHeight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, CoinTest,
                         ::testing::Values(CoinRow{"OneCollider", false, 10}, CoinRow{"TwoColliders", true, 20}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ContactTest, OnlyVehicleCollidersPickUpCoins) {
  nlohmann::json level = BaseLevel();
  level["coins"] = {{0, 1.6, -10}};
  StartRun(LevelFromJson(level));
  // A crate that is not the truck slides through the coin.
  SceneObject& crate = world.CreateObject("Crate");
  crate.transform.SetPosition(Vec3(0.0f, 1.6f, -5.0f));
  auto& body = crate.AddComponent<RigidBody>();
  body.useGravity = false;
  crate.AddComponent<BoxCollider>().size = Vec3(1.0f);
  world.AdvanceFrames(1);
  body.SetVelocity(Vec3(0.0f, 0.0f, -10.0f));
  world.AdvanceRealTime(6.0);
  EXPECT_EQ(gm->collectedCoin, 0);
  EXPECT_TRUE(LevelPart("Coins/Coin 0")->ActiveSelf());
}

// --- engine values from the catalogue ------------------------------------------------------------

struct EngineRow {
  const char* name;
  bool canChange;
  float topSpeed, torque;
};

class EngineValuesTest : public ContactTest, public ::testing::WithParamInterface<EngineRow> {};

TEST_P(EngineValuesTest, TheCatalogueDecidesTheEngine) {
  TestTruck truck;
  truck.canEngineBehaviourChange = GetParam().canChange;
  StartRun(LevelFromJson(BaseLevel()), truck);
  EXPECT_FLOAT_EQ(Car()->TopSpeed(), GetParam().topSpeed);
  EXPECT_FLOAT_EQ(Car()->EngineTorque(), GetParam().torque);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, EngineValuesTest,
    ::testing::Values(EngineRow{"RecordValues", true, 77.0f, 1500.0f},
                      EngineRow{"TemplateValues", false, TestTruck::kTemplateTopSpeed, TestTruck::kTemplateTorque}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rr::test
