// The level loader: what a level file builds (the parts other code relies on), and one clear error
// naming the file and the field for every kind of bad content.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelTemplateBuilder.h"
#include "content/LevelTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/Timeline.h"
#include "run/CoinsController.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"

namespace rr::test {
namespace {

// The tests below hand the level over as text, so this path serves as the name the loader must put
// in front of its messages.
constexpr const char* kFile = "content/levels/bad_level.json";

// Builds a new object on every call, so a test may edit its copy without touching another test.
// The order inside the arrays matters: the bad rows and the route checks reach zones, loaders and
// route points by index, so add new entries at the end or adjust those indices.
nlohmann::json ValidLevel() {
  return nlohmann::json::parse(R"({
    "name": "Test Yard",
    "pose": {"position": [5, 0, 0], "yaw": 0},
    "spawn": {"position": [0, 0, -50], "yaw": 90},
    "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
    "ground": {"size": [200, 200], "color": "#336699"},
    "roads": [{"from": [0, -50], "to": [0, 50], "width": 10}],
    "cargo": {"loader": "OilTanker"},
    "cutScene": {"farm": true, "duration": 2},
    "loaders": [
      {"kind": "ConcreteTanker", "position": [30, 0, 0]},
      {"kind": "OilTanker", "position": [0, 0, -20], "reach": "drive"}
    ],
    "zones": [
      {"id": "depot", "tag": "Load", "position": [0, 0, 10], "yaw": 45},
      {"id": "end", "tag": "Finish", "position": [0, 0, 50]},
      {"id": "pump", "tag": "Fuel", "position": [40, 0, 40]},
      {"id": "pit", "tag": "Fail", "position": [-40, 0, 0], "size": [20, 20]}
    ],
    "route": [
      {"zone": "loader", "instruction": "Couple"},
      {"zone": "depot", "instruction": "Load"},
      {"zone": "end", "instruction": "Finish"}
    ],
    "hurdles": [{"position": [20, 0, 20], "size": [3, 1, 1]}],
    "coins": [[0, 1.5, 30]],
    "props": [{"kind": "building", "position": [-60, 0, 60]}, {"kind": "water", "position": [-40, 0, 0]}]
  })");
}

// Reads the collider's own size without the object's scale. There is no null check, so the zone
// passed in must carry a BoxCollider itself.
float Height(const SceneObject& zone) { return zone.GetComponent<BoxCollider>()->size.y; }

TEST(LevelTemplateLoaderTest, BuildsTheRouteHandlerAndTheContractOfTheLevelRoot) {
  // The level goes through dump and back, so the loader starts from text as it would with a file.
  auto result = LevelTemplateLoader::TryParse(ValidLevel().dump(), kFile);
  ASSERT_TRUE(result.Ok()) << result.error;
  World world;
  PhysicsWorld::Install(world);
  SceneObject& root = result.value.Instantiate(world);
  EXPECT_EQ(root.name, "Test Yard");
  // The pose moves the whole level 5 m along x, so the world positions expected below are the
  // file's positions plus (5, 0, 0).
  EXPECT_EQ(root.transform.Position(), Vec3(5, 0, 0));
  auto* h = root.GetComponent<LevelHandler>();
  // An assertion, not an expectation: the handler is dereferenced from here on, and a null one has
  // to end the test here.
  ASSERT_NE(h, nullptr);

  // Child 0 is the spawner (position and facing), child 1 the finish camera's pose.
  ASSERT_EQ(root.Child(0), h->vehicleSpawner.Get());
  // The file's spawn of (0, 0, -50) plus the pose of (5, 0, 0).
  EXPECT_EQ(root.Child(0)->transform.Position(), Vec3(5, 0, -50));
  EXPECT_NEAR(root.Child(0)->transform.EulerAngles().y, 90.0f, 1e-3f);
  const Transform& cam = root.Child(1)->transform;
  // The lookAt point shifts with the pose too, from (0, 0, 50) to (5, 0, 50). The camera stands at
  // (5, 10, 60), so it looks along (0, -10, -10), 45 degrees down and back.
  const Vec3 toTarget = glm::normalize(Vec3(5, 0, 50) - cam.Position());
  // A dot product of 0.9999 between unit vectors allows an error of about 0.8 degrees.
  EXPECT_GT(glm::dot(cam.Forward(), toTarget), 0.9999f);

  // The route in file order; the loader point is the station of the level's own trailer kind.
  ASSERT_EQ(h->totalPathNumber, 3);
  ASSERT_EQ(h->points.size(), 3u);
  EXPECT_EQ(h->instructionText, (std::vector<std::string>{"Couple", "Load", "Finish"}));
  // The file gives no arrow directions, yet the list still has one entry per route point.
  EXPECT_EQ(h->pathArrowDirection.size(), 3u);
  // The first value comes from the loader's own "reach": "drive". The depot and the end name no
  // reach, so a Load zone falls back to parking and a Finish zone to driving in.
  EXPECT_EQ(h->parkingPoints, (std::vector<bool>{false, true, false}));  // the defaults per tag
  // The slots go by trailer kind, not by the order or number of loaders in the file: 0 is
  // ConcreteTanker, 1 OilTanker, 2 VehicleTanker. The file has two loaders, so the third slot
  // stays empty.
  ASSERT_EQ(h->jointLoaderTrigger.size(), 3u);
  // The route's "loader" point resolves through cargo.loader. With OilTanker that is slot 1, while
  // the concrete station in slot 0 is built but is not on the route.
  EXPECT_EQ(h->points[0].Get(), h->jointLoaderTrigger[1].Get());
  EXPECT_NE(h->jointLoaderTrigger[0].Get(), nullptr);
  EXPECT_EQ(h->jointLoaderTrigger[2].Get(), nullptr);
  EXPECT_EQ(h->currentLoader, Loaders::OilTanker);
  EXPECT_TRUE(h->canCutSceneShow);
  EXPECT_TRUE(h->isFarmLevel);

  // Zones: the tag on the trigger; drive zones reach the truck's body, parking zones stay under
  // the truck's ray.
  SceneObject* loaderZone = h->jointLoaderTrigger[1]->FindChild("Zone");
  ASSERT_NE(loaderZone, nullptr);
  EXPECT_EQ(loaderZone->tag, "LoaderTrigger");
  EXPECT_FLOAT_EQ(Height(*loaderZone), LevelTemplateBuilder::kDriveZoneHeight);
  SceneObject* depot = h->points[1].Get();
  EXPECT_EQ(depot->tag, "Load");
  EXPECT_TRUE(depot->GetComponent<BoxCollider>()->isTrigger);
  // The depot has no "reach" in the file, so this height follows from the parking default of its
  // Load tag.
  EXPECT_FLOAT_EQ(Height(*depot), LevelTemplateBuilder::kParkZoneHeight);
  EXPECT_NEAR(depot->transform.EulerAngles().y, 45.0f, 1e-3f);
  // Zone objects are named after their ids under "Zones", which makes the id part of the path used
  // to find them.
  EXPECT_EQ(root.Find("Zones/pump")->tag, "Fuel");
  EXPECT_EQ(root.Find("Zones/pit")->tag, "Fail");

  // The pick point defaults to the load zone; the cut scene waits hidden.
  EXPECT_EQ(h->pickPoint->transform.Position(), depot->transform.Position());
  ASSERT_NE(h->cutSceneTimeLine.Get(), nullptr);
  // Hidden at first because activating the object is what starts the cut scene; the next test does
  // exactly that.
  EXPECT_FALSE(h->cutSceneTimeLine->ActiveSelf());
  EXPECT_FLOAT_EQ(h->cutSceneTimeLine->GetComponent<Timeline>()->duration, 2.0f);

  SceneObject* hurdle = root.Find("Hurdles/Hurdle 0");
  EXPECT_EQ(hurdle->tag, "Hurdle");
  EXPECT_FALSE(hurdle->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_NE(hurdle->GetComponent<MeshRenderer>(), nullptr);
  SceneObject* coin = root.Find("Coins/Coin 0");
  EXPECT_TRUE(coin->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_NE(coin->GetComponent<CoinsController>(), nullptr);
  // A building is solid, water is not.
  EXPECT_NE(root.Find("Props/building 0")->GetComponent<BoxCollider>(), nullptr);
  // The number in the name is the place in the props array counted over all kinds, so the first
  // water prop is "water 1" when a building comes before it.
  EXPECT_EQ(root.Find("Props/water 1")->GetComponent<BoxCollider>(), nullptr);
}

TEST(LevelTemplateLoaderTest, TheCutScenesLastEventHandsTheTruckBack) {
  auto result = LevelTemplateLoader::TryParse(ValidLevel().dump(), kFile);
  ASSERT_TRUE(result.Ok()) << result.error;
  World world;
  // Stands in the world before the level is built, and its flag is what the cut scene's last event
  // sets.
  auto& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
  SceneObject& root = result.value.Instantiate(world);
  SceneObject* timeline = root.GetComponent<LevelHandler>()->cutSceneTimeLine.Get();
  timeline->SetActive(true);
  world.time.timeScale = 0.0f;  // the cut scene counts real time
  // The duration is 2 s: at 1.9 s the event has not fired, and the next step brings the total to
  // 2.1 s, just past the end.
  world.AdvanceRealTime(1.9);
  EXPECT_FALSE(gm.isCutSceneEnded);
  world.AdvanceRealTime(0.2);
  EXPECT_TRUE(gm.isCutSceneEnded);
}

TEST(LevelTemplateLoaderTest, EachInstanceIsAFreshCopy) {
  auto result = LevelTemplateLoader::TryParse(ValidLevel().dump(), kFile);
  ASSERT_TRUE(result.Ok()) << result.error;
  World world;
  SceneObject& a = result.value.Instantiate(world);
  SceneObject& b = result.value.Instantiate(world);
  a.Find("Zones/end")->SetActive(false);
  EXPECT_TRUE(b.Find("Zones/end")->ActiveSelf());
  // Index 2 is the finish. The handlers must point at the zones of their own copy, or finishing
  // one level would act on the other's objects.
  EXPECT_NE(a.GetComponent<LevelHandler>()->points[2].Get(), b.GetComponent<LevelHandler>()->points[2].Get());
}

// A level's sky sets the light of the scene it is built in; without a light in the scene the level
// brings its own; without a sky the scene's light is left alone.
TEST(LevelTemplateLoaderTest, TheSkyLightsTheSceneTheLevelIsBuiltIn) {
  // One object is edited step by step. Each parse works on the text dumped at that moment, so the
  // plain template is not affected by the sky set after it.
  nlohmann::json level = ValidLevel();
  const auto plain = LevelTemplateLoader::TryParse(level.dump(), kFile);
  level["sky"] = "night";
  const auto night = LevelTemplateLoader::TryParse(level.dump(), kFile);
  ASSERT_TRUE(plain.Ok() && night.Ok()) << plain.error << night.error;
  // TryParse is given no looks here, so the expected values come from the defaults.
  const LevelLooks::Sky& look = LevelLooks::Defaults().SkyLook(SkyKind::Night);
  {
    World world;
    auto& scene = world.CreateObject("Lighting").AddComponent<SceneLighting>();
    // The plain level has to be built first: once the night level has changed this light, the
    // comparison with an untouched SceneLighting would no longer hold.
    plain.value.Instantiate(world);
    EXPECT_EQ(scene.skyTop, SceneLighting().skyTop) << "no sky: the scene's light stays";
    night.value.Instantiate(world);
    EXPECT_EQ(scene.skyTop, look.skyTop);
    EXPECT_EQ(scene.fogEnd, look.fogEnd);
    EXPECT_EQ(scene.sunIntensity, look.sunIntensity);
    // Compares addresses, so a second light taking over with the same values would still be
    // noticed.
    EXPECT_EQ(&SceneLighting::Current(world), &scene) << "one light in the scene";
  }
  {
    World world;
    night.value.Instantiate(world);
    EXPECT_EQ(SceneLighting::Current(world).skyTop, look.skyTop) << "the level's own light";
  }
  level["sky"] = "storm";
  const auto bad = LevelTemplateLoader::TryParse(level.dump(), kFile);
  ASSERT_FALSE(bad.Ok());
  // The whole message is compared, including the order in which the sky kinds are listed.
  EXPECT_EQ(bad.Message(), std::string(kFile) + ": sky: expected one of day, dusk, overcast, night") << bad.error;
}

// --- bad content ---------------------------------------------------------------------------------

struct BadRow {
  // Becomes the last part of the test's name, so it must be unique among the rows and made of
  // letters and digits.
  const char* name;
  // A plain function pointer, so the lambdas in the rows cannot capture anything; what they need
  // has to come from the level they are given.
  void (*edit)(nlohmann::json&);
  const char* field;    // "" for the file as a whole
  const char* message;  // a part of the message
};

class BadLevelTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadLevelTest, NamesTheFileAndTheField) {
  const BadRow& row = GetParam();
  nlohmann::json level = ValidLevel();
  row.edit(level);
  const auto result = LevelTemplateLoader::TryParse(level.dump(), kFile);
  ASSERT_FALSE(result.Ok());
  // A failed parse must not leave a half-built template behind in the result.
  EXPECT_TRUE(result.value.IsEmpty());
  // An empty field drops the middle part. For "spawn" the prefix is
  // "content/levels/bad_level.json: spawn: ".
  const std::string prefix = std::string(kFile) + ": " + (*row.field ? std::string(row.field) + ": " : "");
  // Searching backwards from position 0 can match at the very start alone, so this is a "starts
  // with" check.
  EXPECT_EQ(result.Message().rfind(prefix, 0), 0u) << result.error;
  EXPECT_NE(result.Message().find(row.message), std::string::npos) << result.error;
  EXPECT_EQ(result.Message().find('\n'), std::string::npos) << "one line";
}

// Returns a reference into the level, so assigning to it edits the level. Index 0 is the depot, 1
// the end, 2 the pump and 3 the pit. An index past the end would not fail: the JSON library fills
// the array up with nulls.
nlohmann::json& Zone(nlohmann::json& l, int i) { return l["zones"][i]; }

// The field expected is where the loader reports the conflict, which is not always where the row
// made its edit. TwoLoadersOfOneKind changes loaders[0], but the repeat is found at loaders[1].
// CutSceneWithoutAParkedLoad changes the depot's reach and is reported on cutScene, and
// LoadZoneOffTheRoute removes a route point and is reported on the zone's id.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadLevelTest,
    ::testing::Values(
        BadRow{"MissingSpawn", [](nlohmann::json& l) { l.erase("spawn"); }, "spawn", "missing"},
        BadRow{"MisspeltField", [](nlohmann::json& l) { l["hurdle"] = nlohmann::json::array(); }, "hurdle",
               "unknown field"},
        BadRow{"SpawnNotAPoint", [](nlohmann::json& l) { l["spawn"]["position"] = {1, 2}; }, "spawn.position",
               "expected [x, y, z]"},
        BadRow{"UnknownTrailerKind", [](nlohmann::json& l) { l["cargo"]["loader"] = "Tanker"; }, "cargo.loader",
               "expected one of ConcreteTanker, OilTanker, VehicleTanker"},
        BadRow{"UnknownCargoItem", [](nlohmann::json& l) { l["cargo"]["vehicle"] = "Bus"; }, "cargo.vehicle",
               "expected one of"},
        BadRow{"NoLoaderOfTheLevelsKind", [](nlohmann::json& l) { l["cargo"]["loader"] = "VehicleTanker"; }, "loaders",
               "no loader of the level's trailer kind"},
        BadRow{"TwoLoadersOfOneKind",
               [](nlohmann::json& l) { l["loaders"][0]["kind"] = "OilTanker"; },
               "loaders[1].kind", "a second loader"},
        BadRow{"UnknownZoneTag", [](nlohmann::json& l) { Zone(l, 2)["tag"] = "Gas"; }, "zones[2].tag",
               "expected one of Finish, Fail, Load, Fuel, FuelTank"},
        BadRow{"SecondLoadZone", [](nlohmann::json& l) { Zone(l, 1)["tag"] = "Load"; }, "zones[1].tag",
               "a second Load zone"},
        BadRow{"DuplicateZoneId", [](nlohmann::json& l) { Zone(l, 3)["id"] = "pump"; }, "zones[3].id", "a second zone"},
        BadRow{"FuelZoneDrivenInto", [](nlohmann::json& l) { Zone(l, 2)["reach"] = "drive"; }, "zones[2].reach",
               "works only by parking"},
        BadRow{"FailZoneParkedOn", [](nlohmann::json& l) { Zone(l, 3)["reach"] = "park"; }, "zones[3].reach",
               "works only by driving into it"},
        BadRow{"UnknownReach", [](nlohmann::json& l) { Zone(l, 0)["reach"] = "fly"; }, "zones[0].reach",
               "expected \"park\" or \"drive\""},
        BadRow{"ZeroSize", [](nlohmann::json& l) { Zone(l, 0)["size"] = {0, 12}; }, "zones[0].size",
               "expected a width and length from 1 to 300 m"},
        BadRow{"EmptyRoute", [](nlohmann::json& l) { l["route"] = nlohmann::json::array(); }, "route",
               "expected a non-empty array"},
        BadRow{"RouteToAnUnknownZone", [](nlohmann::json& l) { l["route"][1]["zone"] = "depto"; }, "route[1].zone",
               "no zone with the id \"depto\""},
        BadRow{"FinishBeforeTheEnd",
               [](nlohmann::json& l) { std::swap(l["route"][1], l["route"][2]); },
               "route[1].zone", "can only be the last point"},
        BadRow{"FailZoneOnTheRoute", [](nlohmann::json& l) { l["route"][1]["zone"] = "pit"; }, "route[1].zone",
               "does not move the route on"},
        BadRow{"ZoneVisitedTwice", [](nlohmann::json& l) { l["route"][1]["zone"] = "loader"; }, "route[1].zone",
               "visits this zone twice"},
        BadRow{"LoadZoneOffTheRoute",
               [](nlohmann::json& l) { l["route"].erase(1); },
               "zones[0].id", "must be a point of the route"},
        BadRow{"LoaderNeverVisited",
               [](nlohmann::json& l) { l["route"].erase(0); },
               "route", "never visits the level's loader"},
        BadRow{"CutSceneWithoutAParkedLoad", [](nlohmann::json& l) { Zone(l, 0)["reach"] = "drive"; }, "cutScene",
               "parking on a Load zone"},
        BadRow{"EmptyInstruction", [](nlohmann::json& l) { l["route"][2]["instruction"] = ""; },
               "route[2].instruction", "expected a non-empty string"},
        BadRow{"BadColour", [](nlohmann::json& l) { l["ground"]["color"] = "#33669"; }, "ground.color",
               "expected a colour"},
        BadRow{"RoadOfNoLength", [](nlohmann::json& l) { l["roads"][0]["to"] = {0, -50}; }, "roads[0].to",
               "two different ends"},
        BadRow{"UnknownPropKind", [](nlohmann::json& l) { l["props"][0]["kind"] = "castle"; }, "props[0].kind",
               "expected one of building"},
        BadRow{"NegativeCutSceneLength", [](nlohmann::json& l) { l["cutScene"]["duration"] = -1; },
               "cutScene.duration", "expected a positive number"},
        BadRow{"CoinNotAPoint", [](nlohmann::json& l) { l["coins"][0] = "here"; }, "coins[0]", "expected [x, y, z]"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelTemplateLoaderTest, BrokenJsonAndMissingFilesAreOneLineToo) {
  const auto broken = LevelTemplateLoader::TryParse("{\n  \"spawn\": [1, 2,\n}", kFile);
  ASSERT_FALSE(broken.Ok());
  // Just the start is compared, which leaves the parser's own wording after the line number free
  // to differ.
  EXPECT_EQ(broken.Message().rfind(std::string(kFile) + ": invalid JSON at line 3", 0), 0u) << broken.error;
  const auto missing = LevelTemplateLoader::TryLoad(RIGRUN_SOURCE_DIR, "content/levels/no_such_level.json");
  ASSERT_FALSE(missing.Ok());
  // The message names the path as it was passed in, without the source directory in front.
  EXPECT_EQ(missing.Message(), "content/levels/no_such_level.json: cannot open the file");
}

}  // namespace
}  // namespace rr::test
