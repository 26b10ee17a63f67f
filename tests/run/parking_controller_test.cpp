// The parking controller: the truck's downward ray over the zones of a loaded level, the fill bar
// frame by frame, and each zone's action when the bar is full.
#include <gtest/gtest.h>

#include <functional>

#include "LevelHandlerFixture.h"
#include "progress/AppDataManager.h"

namespace rr::test {
namespace {

// The base level with every zone reached by parking, plus a fuel station beside the route.
nlohmann::json ParkingLevel() {
  nlohmann::json level = RunFixture::BaseLevel();
  level["loaders"][0]["reach"] = "park";
  level["loaders"][0]["size"] = {8, 14};
  for (auto& z : level["zones"]) {
    z["reach"] = "park";
    z["size"] = {8, 14};
  }
  level["zones"].push_back({{"id", "station"}, {"tag", "Fuel"}, {"position", {40, 0, 90}}, {"size", {8, 14}}});
  return level;
}

class ParkingTest : public RunFixture {
 public:
  void Start(const nlohmann::json& level = ParkingLevel()) { StartRun(LevelFromJson(level)); }
  // Parks the truck on a zone's centre, turned `yaw` degrees from the zone's heading (0 here).
  void ParkOn(const std::string& zonePath, float yaw = 0.0f) {
    SceneObject* zone = LevelPart(zonePath);
    ASSERT_NE(zone, nullptr) << zonePath;
    PlaceTruck(zone->transform.Position(), yaw);
  }
  float Progress() const { return Sensor()->Progress(); }
  bool BarShown() const { return fillBar->Object().ActiveSelf(); }
};

TEST_F(ParkingTest, FillsOnlyWhileStraightAndActsOnTheFiftiethFrame) {
  Start();
  Route()->GoToNextPath();
  Route()->GoToNextPath();
  // At 25 degrees the bar does not fill.
  ParkOn("Zones/end", 25.0f);
  world.AdvanceFrames(60);
  EXPECT_NEAR(Sensor()->Angle(), 25.0f, 0.1f);
  EXPECT_FLOAT_EQ(Progress(), 0.0f);
  EXPECT_FALSE(BarShown());
  // At 15 degrees it fills a fixed step a frame.
  ParkOn("Zones/end", 15.0f);
  world.AdvanceFrames(20);
  EXPECT_NEAR(Progress(), 0.40f, 1e-4f);
  EXPECT_TRUE(BarShown());
  EXPECT_NEAR(fillBar->fillAmount, 0.40f, 1e-4f);
  // Turning away pauses it; it does not start again.
  ParkOn("Zones/end", -30.0f);
  world.AdvanceFrames(10);
  EXPECT_NEAR(Progress(), 0.40f, 1e-4f);
  ParkOn("Zones/end", -10.0f);
  world.AdvanceFrames(29);
  EXPECT_NEAR(Progress(), 0.98f, 1e-4f);
  EXPECT_FALSE(gm->isLevelComplete);
  world.AdvanceFrames(1);
  EXPECT_TRUE(gm->isLevelComplete);
  EXPECT_EQ(LevelPart("Zones/end"), nullptr);  // the zone is used up
  EXPECT_FLOAT_EQ(Progress(), 0.0f);
  EXPECT_TRUE(BarShown());  // full until the ray meets another surface
}

TEST_F(ParkingTest, PlainGroundResetsTheBarAndAGapFreezesIt) {
  Start();
  ParkOn("Loaders/Loader ConcreteTanker/Zone");
  world.AdvanceFrames(20);
  ASSERT_NEAR(Progress(), 0.40f, 1e-4f);
  // Past the edge of the ground the ray hits nothing: everything stays.
  PlaceTruck(Vec3(150.0f, 0.0f, 30.0f));
  world.AdvanceFrames(5);
  EXPECT_NEAR(Progress(), 0.40f, 1e-4f);
  EXPECT_TRUE(BarShown());
  EXPECT_NEAR(fillBar->fillAmount, 0.40f, 1e-4f);
  // Plain ground starts the parking again.
  PlaceTruck(Vec3(20.0f, 0.0f, 30.0f));
  world.AdvanceFrames(1);
  EXPECT_FLOAT_EQ(Progress(), 0.0f);
  EXPECT_FALSE(BarShown());
  EXPECT_FLOAT_EQ(fillBar->fillAmount, 0.0f);
}

TEST_F(ParkingTest, ProgressCarriesOverFromOneZoneToTheNext) {
  nlohmann::json level = ParkingLevel();
  ZoneById(level, "station")["position"] = {8, 0, 90};  // right beside the finish
  Start(level);
  Route()->GoToNextPath();
  Route()->GoToNextPath();
  ParkOn("Zones/station");
  world.AdvanceFrames(30);
  ParkOn("Zones/end");
  world.AdvanceFrames(19);
  EXPECT_FALSE(gm->isLevelComplete);
  world.AdvanceFrames(1);
  EXPECT_TRUE(gm->isLevelComplete);
}

TEST_F(ParkingTest, StillFillsWhileTheGameIsStopped) {
  Start();
  Route()->GoToNextPath();
  Route()->GoToNextPath();
  ParkOn("Zones/end");
  world.time.timeScale = 0.0f;
  world.AdvanceFrames(50);
  EXPECT_TRUE(gm->isLevelComplete);
}

// --- the action of each zone ---------------------------------------------------------------------

struct ActionRow {
  const char* name;
  std::function<void(nlohmann::json&)> edit;
  int reveal;
  int coins;
  const char* zone;
  std::function<void(ParkingTest&)> check;
};

class ParkingActionTest : public ParkingTest, public ::testing::WithParamInterface<ActionRow> {};

TEST_P(ParkingActionTest, AFullBarPerformsTheZonesAction) {
  const ActionRow& row = GetParam();
  nlohmann::json level = ParkingLevel();
  if (row.edit) row.edit(level);
  store->SetInt("COINS", row.coins);
  Start(level);
  for (int i = 0; i < row.reveal; ++i) Route()->GoToNextPath();
  ParkOn(row.zone);
  world.AdvanceFrames(49);
  EXPECT_EQ(Route()->CurrentPointIndex(), row.reveal + 1) << "acted before the bar was full";
  world.AdvanceFrames(1);
  row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ParkingActionTest,
    ::testing::Values(
        ActionRow{"LoaderCouplesAndRemovesTheStation", nullptr, 0, 500, "Loaders/Loader ConcreteTanker/Zone",
                  [](ParkingTest& run) {
                    EXPECT_FALSE(run.Shown(run.LevelPart("Loaders/Loader ConcreteTanker")));
                    EXPECT_EQ(run.LevelPart("Loaders/Loader ConcreteTanker/Zone"), nullptr);
                    EXPECT_TRUE(run.Shown(run.Rules()->truckLoader[0]));
                    EXPECT_EQ(run.Route()->CurrentPointIndex(), 2);
                  }},
        ActionRow{"LoadWithoutCutSceneLoadsAtThePickPoint", nullptr, 1, 500, "Zones/yard",
                  [](ParkingTest& run) {
                    SceneObject* yard = run.LevelPart("Zones/yard");
                    ASSERT_NE(yard, nullptr);
                    EXPECT_FALSE(yard->GetComponent<BoxCollider>()->enabled);
                    EXPECT_FALSE(run.BarShown());
                    EXPECT_FLOAT_EQ(run.Progress(), 0.0f);
                    EXPECT_TRUE(run.Shown(run.Rules()->currentLoadingObject.concreteLoadingObjects[1]));
                    EXPECT_FALSE(run.Shown(run.Route()->loadedObject));
                    EXPECT_EQ(run.Route()->CurrentPointIndex(), 3);
                    // The disabled zone is plain ground to the ray now.
                    run.world.AdvanceFrames(1);
                    EXPECT_FLOAT_EQ(run.fillBar->fillAmount, 0.0f);
                  }},
        ActionRow{"FuelStationWithTooFewCoinsIsGoneAndChargesNothing", nullptr, 0, 100, "Zones/station",
                  [](ParkingTest& run) {
                    EXPECT_EQ(run.LevelPart("Zones/station"), nullptr);
                    EXPECT_EQ(AppDataManager::COINS(run.world), 100);
                    EXPECT_EQ(run.Route()->CurrentPointIndex(), 1);
                  }},
        ActionRow{"FuelStationChargesTheFuelPrice", nullptr, 0, 500, "Zones/station",
                  [](ParkingTest& run) {
                    EXPECT_EQ(run.LevelPart("Zones/station"), nullptr);
                    EXPECT_EQ(AppDataManager::COINS(run.world), 350);
                    EXPECT_EQ(run.Route()->CurrentPointIndex(), 1);
                  }},
        ActionRow{"FuelTankDeliversAndAdvances",
                  [](nlohmann::json& l) {
                    l["zones"].push_back({{"id", "tank"}, {"tag", "FuelTank"}, {"position", {0, 0, 75}}, {"size", {8, 10}}});
                    l["route"].insert(l["route"].begin() + 2, nlohmann::json::object({{"zone", "tank"}, {"instruction", "Deliver"}}));
                  },
                  2, 500, "Zones/tank",
                  [](ParkingTest& run) {
                    EXPECT_EQ(run.LevelPart("Zones/tank"), nullptr);
                    EXPECT_TRUE(run.Shown(run.Rules()->fuelNull));
                    EXPECT_EQ(run.Route()->CurrentPointIndex(), 4);
                    EXPECT_EQ(run.instruction->text, "Finish");
                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// On a cut-scene level the bar hides and the cut scene loads the cargo instead; its last event
// hands the truck back where it stood.
TEST_F(ParkingTest, LoadOnACutSceneLevelPlaysTheCutSceneInstead) {
  nlohmann::json level = ParkingLevel();
  level["cutScene"] = {{"duration", 3}};
  Start(level);
  Route()->GoToNextPath();
  ParkOn("Zones/yard");
  world.AdvanceFrames(50);
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(Body()->isKinematic);
  EXPECT_FALSE(Shown(Rules()->currentLoadingObject.concreteLoadingObjects[1]));
  const Vec3 parkedAt = Truck()->transform.Position();

  world.AdvanceRealTime(0.7);
  EXPECT_FALSE(Truck()->ActiveSelf());
  EXPECT_EQ(LevelPart("PickPoint"), nullptr);
  EXPECT_TRUE(Shown(Route()->cutSceneTimeLine));
  EXPECT_EQ(Route()->CurrentPointIndex(), 2);

  world.AdvanceRealTime(3.1);
  EXPECT_TRUE(gm->isCutSceneEnded);
  EXPECT_TRUE(Truck()->ActiveSelf());
  EXPECT_FALSE(Body()->isKinematic);
  EXPECT_TRUE(Shown(Rules()->currentLoadingObject.concreteLoadingObjects[1]));
  EXPECT_EQ(Route()->CurrentPointIndex(), 3);
  EXPECT_NEAR(glm::length(Truck()->transform.Position() - parkedAt), 0.0f, 0.05f);
}

}  // namespace
}  // namespace rr::test
