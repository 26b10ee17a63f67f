// The level and truck catalogues: the shipped files load, and each kind of bad content gives one
// error line naming the file and the field.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShippedTrucks.h"
#include "content/CatalogueLoader.h"
#include "content/ContentError.h"
#include "platform/core/World.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"

namespace rr {
namespace {

using nlohmann::json;

// Hands out templates named after their file and remembers what was asked for; a file named
// "broken" fails the way a bad level or truck file does.
struct RecordingFactory : TemplateFactory {
  // The request is recorded before the check for "broken", so a file that fails still appears in
  // requests. The template's builder does nothing, as the tests read only its name.
  ObjectTemplate Make(const std::string& kind, const std::string& file) {
    requests.push_back(kind + ":" + file);
    if (file.find("broken") != std::string::npos) throw ContentError(file, "routePoints[0]", "expected [x, y, z]");
    return ObjectTemplate(file, [](SceneObject&) {});
  }
  ObjectTemplate LevelTemplate(const std::string& file) override { return Make("level", file); }
  ObjectTemplate VehicleTemplate(const std::string& file) override { return Make("truck", file); }
  ObjectTemplate CutSceneTruckTemplate(const std::string& file) override { return Make("cutscene", file); }
  // The truck files' driving numbers, by file; a file not listed gives ones (every bar full).
  DrivingNumbers VehicleNumbers(const std::string& file) override {
    auto it = numbers.find(file);
    // With equal ones for every unlisted truck none exceeds the last, so loading the shipped
    // catalogue here does not depend on the real tuning.
    return it != numbers.end() ? it->second : DrivingNumbers{1, 1, 1, 1};
  }
  // In call order, each as kind, colon and file, such as "truck:content/trucks/a.json".
  std::vector<std::string> requests;
  // Top speed, torque, steering angle and brake force. Truck a has half of each of b's numbers; b
  // comes last in ValidVehicles and has to hold the largest, or the valid document would itself be
  // refused.
  std::map<std::string, DrivingNumbers> numbers{{"content/trucks/a.json", {50, 500, 15, 1000}},
                                                {"content/trucks/b.json", {100, 1000, 30, 2000}}};
};

// Two easy levels let a row damage entry 1 behind a good entry 0; hard and free need one each,
// since an empty list is refused.
json ValidLevels() {
  return json::parse(R"({
    "easy": [ { "levelFile": "content/levels/e1.json", "levelTime": 90 },
              { "levelFile": "content/levels/e2.json", "levelTime": 120.5 } ],
    "hard": [ { "levelFile": "content/levels/h1.json", "levelTime": 200 } ],
    "free": [ { "levelFile": "content/levels/f1.json", "levelTime": 150 } ]
  })");
}

// The name also makes the file paths, so "a" and "b" land on the files whose numbers
// RecordingFactory lists. canEngineBehaviourChange is left out to exercise its default, and the
// driving numbers because the loader takes them from the truck file and refuses them here.
json Truck(const std::string& name) {
  return json{{"vehicleName", name},
              {"vehicleCategoryName", "Rig"},
              {"vehiclePrice", 1000},
              {"totalRewardVideoAds", 2},
              {"vehicleFile", "content/trucks/" + name + ".json"},
              {"cutSceneTruckFile", "content/trucks/" + name + "_dummy.json"}};
}

// The inner braces become a JSON array because their elements are objects. Order matters: b, as
// the last truck, is the one the others are measured against.
json ValidVehicles() { return json{{"vehicles", {Truck("a"), Truck("b")}}}; }

class Catalogue : public ::testing::Test {
 protected:
  // Declared before loader, which is built from it: members are initialised in this order. The
  // loader works on this very object, so requests can be read after a load.
  RecordingFactory factory;
  CatalogueLoader loader{RIGRUN_SOURCE_DIR, factory};
};

// Compares two separate readings of the shipped files: the loader's, through the factory's record,
// and a plain JSON parse. Levels have to be loaded before vehicles, since the expected list puts
// the level requests first.
TEST_F(Catalogue, TheShippedCataloguesLoadAndReferenceEveryLevelAndTruckFile) {
  auto levels = loader.LoadLevels();
  ASSERT_TRUE(levels.Ok()) << levels.error;
  auto vehicles = loader.LoadVehicles();
  ASSERT_TRUE(vehicles.Ok()) << vehicles.error;

  // Read apart from the loader: every level file the catalogue names, mode by mode, in its order.
  std::ifstream file(std::string(RIGRUN_SOURCE_DIR) + "/content/catalogue/levels.json");
  const json shipped = json::parse(file);
  EXPECT_EQ(levels.value.easyLevels.Count(), static_cast<int>(shipped["easy"].size()));
  EXPECT_EQ(levels.value.hardLevels.Count(), static_cast<int>(shipped["hard"].size()));
  EXPECT_EQ(levels.value.freeLevels.Count(), static_cast<int>(shipped["free"].size()));
  EXPECT_GE(levels.value.hardLevels.Count(), 11);
  // And every truck with its cut-scene look-alike, in the catalogue's order.
  const std::vector<ShippedTruck> trucks = ShippedTrucks();
  ASSERT_FALSE(trucks.empty());
  EXPECT_EQ(vehicles.value.vehicleList.Count(), static_cast<int>(trucks.size()));
  EXPECT_EQ(vehicles.value.cutSceneTrucks.size(), trucks.size());
  std::vector<std::string> expected;
  // The modes are named one by one because looping over the JSON object would give its keys
  // sorted: easy, free, hard.
  for (const char* mode : {"easy", "hard", "free"})
    for (const json& entry : shipped[mode]) expected.push_back("level:" + entry["levelFile"].get<std::string>());
  for (const ShippedTruck& t : trucks) {
    expected.push_back("truck:" + t.file);
    expected.push_back("cutscene:" + t.cutSceneFile);
  }
  // Comparing the whole list catches a file skipped, asked for twice or read out of order, as well
  // as a wrong name.
  EXPECT_EQ(factory.requests, expected);
  // The first truck is the free one the player starts with.
  EXPECT_EQ(vehicles.value.vehicleList.At(0)->vehiclePrice, 0);
}

TEST_F(Catalogue, EntriesCarryTheirListsTypeTimeAndTemplate) {
  auto r = loader.ParseLevels(ValidLevels().dump(), "levels.json");
  ASSERT_TRUE(r.Ok()) << r.error;
  const LevelCatalogue& c = r.value;
  EXPECT_EQ(c.easyLevels.At(1)->type, LevelType::EASY);
  EXPECT_EQ(c.easyLevels.At(1)->levelTime, 120.5f);
  EXPECT_EQ(c.easyLevels.At(1)->levelTemplate.Name(), "content/levels/e2.json");
  EXPECT_EQ(c.hardLevels.At(0)->type, LevelType::HARD);
  EXPECT_EQ(c.freeLevels.At(0)->type, LevelType::FREE);

  auto v = loader.ParseVehicles(ValidVehicles().dump(), "vehicles.json");
  ASSERT_TRUE(v.Ok()) << v.error;
  const Vehicle& a = *v.value.vehicleList.At(0);
  EXPECT_EQ(a.vehicleName, "a");
  EXPECT_EQ(a.totalRewardVideoAds, 2);
  EXPECT_TRUE(a.canEngineBehaviourChange) << "absent means the catalogue sets the engine";
  // The garage's numbers are the truck file's.
  EXPECT_EQ(a.engineSpeed, 50.0f);
  EXPECT_EQ(a.engineTorque, 500.0f);
  EXPECT_EQ(a.steeringAngle, 15.0f);
  EXPECT_EQ(a.brake, 1000.0f);
  EXPECT_EQ(a.vehicleTemplate.Name(), "content/trucks/a.json");
  // The cut-scene trucks run parallel to the vehicles, so index 1 belongs to truck b.
  EXPECT_EQ(v.value.cutSceneTrucks[1].Name(), "content/trucks/b_dummy.json");
}

struct BadRow {
  const char* what;
  std::function<void(json&)> edit;
  std::string error;
};

TEST_F(Catalogue, BadLevelCatalogueGivesOneLineNamingFileAndField) {
  // The rows cover missing, mistyped, out-of-range and unknown fields. The last one breaks inside
  // a referenced level file, so its message names that file and its field, not "L".
  const BadRow rows[] = {
      {"zero time", [](json& j) { j["easy"][1]["levelTime"] = 0; }, "L: easy[1].levelTime: expected a positive number"},
      {"negative time", [](json& j) { j["hard"][0]["levelTime"] = -5; }, "L: hard[0].levelTime: expected a positive number"},
      {"time as text", [](json& j) { j["free"][0]["levelTime"] = "90"; }, "L: free[0].levelTime: expected a number"},
      {"missing time", [](json& j) { j["easy"][0].erase("levelTime"); }, "L: easy[0].levelTime: missing"},
      {"empty file", [](json& j) { j["easy"][0]["levelFile"] = ""; }, "L: easy[0].levelFile: expected a non-empty string"},
      {"missing list", [](json& j) { j.erase("hard"); }, "L: hard: missing"},
      {"empty list", [](json& j) { j["free"] = json::array(); }, "L: free: expected a non-empty array"},
      {"list not array", [](json& j) { j["easy"] = json::object(); }, "L: easy: expected an array"},
      {"entry not object", [](json& j) { j["easy"][1] = 3; }, "L: easy[1]: expected an object"},
      {"misspelt field", [](json& j) { j["easy"][0]["leveltime"] = 5; }, "L: easy[0].leveltime: unknown field (known: levelFile, levelTime)"},
      {"unknown mode", [](json& j) { j["expert"] = json::array(); }, "L: expert: unknown field (known: easy, hard, free)"},
      {"root not object", [](json& j) { j = json::array(); }, "L: expected an object"},
      {"bad level file", [](json& j) { j["hard"][0]["levelFile"] = "content/levels/broken.json"; },
       "content/levels/broken.json: routePoints[0]: expected [x, y, z]"},
  };
  for (const BadRow& row : rows) {
    // Built anew for each row, so one row's damage is not still there in the next.
    json j = ValidLevels();
    row.edit(j);
    auto r = loader.ParseLevels(j.dump(), "L");
    EXPECT_EQ(r.Message(), row.error) << row.what;
    // A failed load must not hand back its good parts: with only hard[0] bad the easy list is
    // fine, yet its count has to be 0.
    EXPECT_EQ(r.value.easyLevels.Count(), 0) << row.what << ": nothing half-loaded";
  }
}

TEST_F(Catalogue, BadVehicleCatalogueGivesOneLineNamingFileAndField) {
  // 3000000000 is past the largest signed 32-bit number, 2147483647. A driving number in the
  // catalogue is refused whether it agrees with the truck file (15 and 15) or not (4000 against
  // 2000); a negative one is reported as out of range instead of as a disagreement.
  const BadRow rows[] = {
      {"negative price", [](json& j) { j["vehicles"][0]["vehiclePrice"] = -1; },
       "V: vehicles[0].vehiclePrice: expected a whole number of 0 or more"},
      {"fractional videos", [](json& j) { j["vehicles"][1]["totalRewardVideoAds"] = 2.5; },
       "V: vehicles[1].totalRewardVideoAds: expected a whole number that fits 32 bits"},
      {"price past 32 bits", [](json& j) { j["vehicles"][0]["vehiclePrice"] = 3000000000LL; },
       "V: vehicles[0].vehiclePrice: expected a whole number that fits 32 bits"},
      {"flag as number", [](json& j) { j["vehicles"][0]["canEngineBehaviourChange"] = 1; },
       "V: vehicles[0].canEngineBehaviourChange: expected true or false"},
      {"missing name", [](json& j) { j["vehicles"][1].erase("vehicleName"); }, "V: vehicles[1].vehicleName: missing"},
      {"duplicate name", [](json& j) { j["vehicles"][1]["vehicleName"] = "a"; },
       "V: vehicles[1].vehicleName: \"a\" is already the name of vehicles[0]"},
      {"missing cut-scene truck", [](json& j) { j["vehicles"][0].erase("cutSceneTruckFile"); },
       "V: vehicles[0].cutSceneTruckFile: missing"},
      {"no trucks", [](json& j) { j["vehicles"] = json::array(); }, "V: vehicles: expected a non-empty array"},
      {"a number written twice", [](json& j) { j["vehicles"][0]["steeringAngle"] = 15; },
       "V: vehicles[0].steeringAngle: is content/trucks/a.json's tuning.maxSteerAngle (15) written twice; write it "
       "there only"},
      {"a number that disagrees", [](json& j) { j["vehicles"][1]["brake"] = 4000; },
       "V: vehicles[1].brake: 4000 disagrees with content/trucks/b.json's tuning.brakeForce (2000), which the truck "
       "drives with; write it there only"},
      {"negative steering", [](json& j) { j["vehicles"][0]["steeringAngle"] = -3; },
       "V: vehicles[0].steeringAngle: expected a number of 0 or more"},
      {"bad truck file", [](json& j) { j["vehicles"][1]["vehicleFile"] = "content/trucks/broken.json"; },
       "content/trucks/broken.json: routePoints[0]: expected [x, y, z]"},
  };
  for (const BadRow& row : rows) {
    json j = ValidVehicles();
    row.edit(j);
    auto r = loader.ParseVehicles(j.dump(), "V");
    EXPECT_EQ(r.Message(), row.error) << row.what;
    EXPECT_EQ(r.value.vehicleList.Count(), 0) << row.what << ": nothing half-loaded";
  }
}

// The garage bars are measured against the last truck: its truck file must hold the largest numbers.
TEST_F(Catalogue, TheLastTrucksFileMustHoldTheLargestDrivingNumbers) {
  // This fault lies between the truck files, so a row edits the factory's numbers and leaves the
  // catalogue text valid.
  struct Row {
    const char* what;
    std::function<void(std::map<std::string, TemplateFactory::DrivingNumbers>&)> edit;
    std::string error;
  };
  // With b's brake at 0, a's 1000 exceeds it too, yet the message expected is the one about a
  // positive number, so that check has to win. In the second row 101 against 100 is just over the
  // limit.
  const Row rows[] = {
      {"last truck has zero brake", [](auto& n) { n["content/trucks/b.json"].brakeForce = 0; },
       "V: vehicles[1].vehicleFile: its truck file's tuning.brakeForce must be positive: the last truck is the "
       "reference of the garage bars"},
      {"a truck beats the last", [](auto& n) { n["content/trucks/a.json"].topSpeed = 101; },
       "V: vehicles[0].vehicleFile: its truck file's tuning.topSpeed (101) exceeds the last truck's (100), which the "
       "garage bars are measured against"},
  };
  for (const Row& row : rows) {
    // The fixture's own factory would carry one row's edit into the next, so each row gets a new
    // one with its own loader.
    RecordingFactory edited;
    row.edit(edited.numbers);
    auto r = CatalogueLoader(RIGRUN_SOURCE_DIR, edited).ParseVehicles(ValidVehicles().dump(), "V");
    EXPECT_EQ(r.Message(), row.error) << row.what;
    EXPECT_EQ(r.value.vehicleList.Count(), 0) << row.what;
  }
}

TEST_F(Catalogue, UnreadableOrInvalidFilesAreErrorsToo) {
  // Only the root differs. The messages give the path relative to it, so they do not depend on
  // where the root lies.
  CatalogueLoader nowhere{RIGRUN_TEST_BINARY_DIR "/no-such-root", factory};
  EXPECT_EQ(nowhere.LoadLevels().Message(), "content/catalogue/levels.json: cannot open the file");
  EXPECT_EQ(nowhere.LoadVehicles().Message(), "content/catalogue/vehicles.json: cannot open the file");
  EXPECT_EQ(loader.ParseLevels("{\n  \"easy\": [\n    {,\n", "L").Message().rfind("L: invalid JSON at line 3, column 6: ", 0), 0u)
      << loader.ParseLevels("{\n  \"easy\": [\n    {,\n", "L").error;
}

TEST_F(Catalogue, AnyOtherFailureOfAFactoryStillBecomesAnErrorLine) {
  // Throws a plain runtime_error, which carries no file or field, unlike the ContentError from
  // Make; the loader has to supply the file itself.
  struct ThrowingFactory : RecordingFactory {
    ObjectTemplate LevelTemplate(const std::string&) override { throw std::runtime_error("out of memory"); }
  } throwing;
  CatalogueLoader l{RIGRUN_SOURCE_DIR, throwing};
  // Blamed on the level file being read, not on the catalogue that names it.
  EXPECT_EQ(l.ParseLevels(ValidLevels().dump(), "L").Message(), "content/levels/e1.json: out of memory");
}

TEST_F(Catalogue, ApplyingReplacesTheManagersListsAndKeepsEntriesShared) {
  World world;
  StoreService::Install(world, std::make_shared<MemoryKeyValueStore>());
  auto& levels = world.CreateObject("Levels").AddComponent<LevelsManager>();
  auto& vehicles = world.CreateObject("Vehicles").AddComponent<VehiclesManager>();
  // A stale entry, so the count of 2 below proves the list was replaced: adding to it would give
  // 3.
  levels.easyLevels.Add(Level{});
  auto lr = loader.ParseLevels(ValidLevels().dump(), "L");
  auto vr = loader.ParseVehicles(ValidVehicles().dump(), "V");
  ASSERT_TRUE(lr.Ok() && vr.Ok()) << lr.error << vr.error;
  lr.value.ApplyTo(levels);
  vr.value.ApplyTo(vehicles);
  EXPECT_EQ(levels.easyLevels.Count(), 2);
  EXPECT_EQ(levels.hardLevels.Count(), 1);
  EXPECT_EQ(vehicles.vehicleList.Count(), 2);
  // The manager's entries are the catalogue's: index lookups by identity find them.
  EXPECT_EQ(levels.GetLevelIndex(*lr.value.easyLevels.At(1)), 1);
}

}  // namespace
}  // namespace rr
