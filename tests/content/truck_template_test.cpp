// The shipped truck files and what the truck loader builds from them: the drivable rig with its
// trailers, cargo and fuel rig, the cut-scene look-alike, and one clear line for bad content.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "ShippedTrucks.h"
#include "content/CatalogueLoader.h"
#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/TruckTemplateLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/Cargo.h"
#include "run/DummyTruckHandler.h"
#include "run/RayCastControllerScript.h"
#include "run/TruckController.h"

namespace rr {
namespace {

// The catalogue's trucks (ShippedTrucks.h checks that it lists some).
const std::vector<std::string> kTruckFiles = ShippedTruckFiles();

// Copies the whole stream buffer into a string. A file that cannot be opened gives an empty
// string, which the callers see as a JSON parse exception.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Climbs the parent links from o to the root. The climb starts at o itself, so an object counts as
// under itself, and a null o gives false.
bool IsUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// gtest makes a new fixture for each test, so no test sees objects or loader state left by
// another. Within one test the trucks share a single world, which is why the checks search from
// the returned truck and not from the world.
class TruckTemplateTest : public ::testing::Test {
 protected:
  // With an empty list the loops would check nothing and still pass, and kTruckFiles[0] would read
  // past the end. A fatal failure in SetUp keeps gtest from running the test body.
  void SetUp() override { ASSERT_FALSE(kTruckFiles.empty()) << "the vehicle catalogue lists no trucks"; }
  World world;
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
};

TEST_F(TruckTemplateTest, EveryShippedTruckBuildsTheWholeRig) {
  for (const std::string& file : kTruckFiles) {
    SCOPED_TRACE(file);
    SceneObject& truck = loader.VehicleTemplate(file).Instantiate(world);
    EXPECT_EQ(truck.tag, "Player");

    auto* car = truck.GetComponent<CarController>();
    auto* body = truck.GetComponent<RigidBody>();
    auto* rules = truck.GetComponent<TruckController>();
    // Fatal because all three pointers are dereferenced below; an EXPECT would go on into a null
    // pointer.
    ASSERT_TRUE(car && body && rules);
    // The mass is held twice, in the tuning and on the rigid body, and the two must agree.
    EXPECT_FLOAT_EQ(body->mass, car->tuning.mass);
    ASSERT_GE(car->WheelCount(), 4u);
    // One visible wheel object is expected for each wheel the controller simulates. The size is
    // checked before the loop, since a short list would otherwise just be checked less.
    ASSERT_EQ(car->wheelObjects.size(), car->WheelCount());
    for (auto& wheel : car->wheelObjects) EXPECT_NE(wheel->GetComponent<MeshRenderer>(), nullptr);
    // Only shows that the four hooks are filled, by testing them as booleans; none of them is
    // called here.
    EXPECT_TRUE(car->onReverseStart && car->onReverseStop && car->onIndicatorsOn && car->onIndicatorsOff);

    // The body the air-brake pedal dips, and one solid box tagged for the coins.
    SceneObject* carBody = truck.FindChild("Body");
    ASSERT_NE(carBody, nullptr);
    EXPECT_EQ(carBody->tag, "CarBody");
    auto* dip = carBody->GetComponent<Animator>();
    ASSERT_NE(dip, nullptr);
    bool hasSuspension = false;
    // Both conditions must hold for the same clip: started by a trigger, and by the one called
    // "Suspension". One match is enough, and other clips may stand beside it.
    for (const AnimationClip& clip : dip->Clips())
      hasSuspension = hasSuspension || (clip.startOn == AnimationClip::StartOn::Trigger && clip.parameter == "Suspension");
    EXPECT_TRUE(hasSuspension);
    EXPECT_GE(carBody->GetComponentsInChildren<MeshRenderer>().size(), 8u);
    int solidBoxes = 0;
    for (auto* box : truck.GetComponentsInChildren<BoxCollider>(true)) {
      // The trailers bring boxes of their own, so a box under a Trailer is left out and the count
      // covers the truck alone.
      if (box->Object().GetComponentInParent<Trailer>()) continue;
      ++solidBoxes;
      EXPECT_FALSE(box->isTrigger);
      EXPECT_EQ(box->Object().tag, "Vehicle");
    }
    EXPECT_EQ(solidBoxes, 1);
    EXPECT_NE(truck.FindChild("All Audio Sources"), nullptr);

    // The parking sensor rides below the body, the chassis box starts above it.
    SceneObject* sensor = truck.FindChild("Parking Sensor");
    ASSERT_NE(sensor, nullptr);
    EXPECT_NE(sensor->GetComponent<RayCastControllerScript>(), nullptr);
    // Centre minus half the height is the lower face of the chassis box. With a centre at 1.2 and
    // a height of 1.0 the face lies at 0.7, and the sensor must be strictly lower than that.
    EXPECT_LT(sensor->transform.LocalPosition().y, car->tuning.chassisCenter.y - car->tuning.chassisSize.y / 2.0f);

    // One hidden trailer per kind, each with its own body and hitch, carrying its cargo items.
    ASSERT_EQ(rules->truckLoader.size(), static_cast<size_t>(kLoaderCount));
    // This array and cargoCounts run parallel to truckLoader: slot 0 is concrete, 1 oil, 2
    // vehicles. The loop runs to kLoaderCount, so a new kind needs an entry in both arrays or the
    // loop reads past their ends.
    const std::vector<Ref<SceneObject>>* cargo[] = {&rules->currentLoadingObject.concreteLoadingObjects,
                                                    &rules->currentLoadingObject.oilLoadingObjects,
                                                    &rules->currentLoadingObject.vehicleLoadingObjects};
    const size_t cargoCounts[] = {kConcreteObjectCount, kOilObjectCount, kVehicleObjectCount};
    for (int kind = 0; kind < kLoaderCount; ++kind) {
      SceneObject* trailer = rules->truckLoader[static_cast<size_t>(kind)].Get();
      ASSERT_NE(trailer, nullptr);
      EXPECT_FALSE(trailer->ActiveSelf());
      EXPECT_NE(trailer->GetComponent<Trailer>(), nullptr);
      EXPECT_NE(trailer->GetComponent<RigidBody>(), nullptr);
      // An exact count, fatal on a mismatch, so that an empty list cannot slip through the item
      // loop unchecked.
      ASSERT_EQ(cargo[kind]->size(), cargoCounts[kind]);
      for (auto& item : *cargo[kind]) {
        EXPECT_FALSE(item->ActiveSelf());
        // Ties each item to the trailer in the same slot: a concrete item hung under the oil
        // trailer fails here even when every count is right.
        EXPECT_TRUE(IsUnder(item.Get(), trailer)) << item->name;
        EXPECT_FALSE(item->GetComponentsInChildren<MeshRenderer>(true).empty()) << item->name;
      }
    }

    // The delivery rig: hidden, hoses that stow on "FuelOut", each with its flow two levels down.
    SceneObject* rig = rules->fuelNull.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->ActiveSelf());
    // Without at least one hose the loop below would pass without checking anything.
    ASSERT_GE(rig->ChildCount(), 1u);
    for (auto& hose : rig->Children()) {
      EXPECT_NE(hose->GetComponent<Animator>(), nullptr);
      // Fatal because the next line goes through this child to reach the one below it.
      ASSERT_NE(hose->Child(0), nullptr);
      EXPECT_NE(hose->Child(0)->Child(0), nullptr);
    }
  }
}

// Puts one value per truck into sets, which drop duplicates, so a set is as large as the file list
// only when no two trucks share the value. Four trucks of which two have the same mass would give
// 3 instead of 4.
TEST_F(TruckTemplateTest, TheTrucksDifferInLookAndInTheirNumbers) {
  std::set<float> masses, steering;
  std::set<size_t> wheels;
  std::set<std::tuple<float, float, float>> cabColours;
  for (const std::string& file : kTruckFiles) {
    SceneObject& truck = loader.VehicleTemplate(file).Instantiate(world);
    const CarController& car = *truck.GetComponent<CarController>();
    masses.insert(car.tuning.mass);
    steering.insert(car.tuning.maxSteerAngle);
    wheels.insert(car.WheelCount());
    // The path is followed by name from the truck's root and the result is used at once, so each
    // truck needs a part named "Cab" with a renderer directly under "Body".
    const Color c = truck.Find("Body/Cab")->GetComponent<MeshRenderer>()->material.color;
    // A tuple supplies the ordering that std::set needs; two cabs count as the same colour only
    // when r, g and b are all equal.
    cabColours.insert({c.r, c.g, c.b});
  }
  const size_t trucks = std::size(kTruckFiles);
  EXPECT_EQ(masses.size(), trucks);
  EXPECT_EQ(steering.size(), trucks);
  EXPECT_EQ(cabColours.size(), trucks);
  // Unlike the values above, wheel counts may repeat: trucks can share a chassis as long as three
  // different counts occur. A catalogue of fewer than three trucks cannot pass.
  EXPECT_EQ(wheels.size(), 3u) << "three chassis: four, six and eight wheels";
}

// Builds the drivable truck and the cut-scene truck from the same file side by side, so the look
// is compared with the real rig and not with fixed numbers.
TEST_F(TruckTemplateTest, TheCutSceneTruckIsAHiddenLookAlikeWithoutPhysics) {
  for (const std::string& file : kTruckFiles) {
    SCOPED_TRACE(file);
    SceneObject& truck = loader.VehicleTemplate(file).Instantiate(world);
    SceneObject& dummy = loader.CutSceneTruckTemplate(file).Instantiate(world);
    EXPECT_FALSE(dummy.ActiveSelf());
    // The dummy is hidden as a whole, so the searches pass true to take in inactive objects;
    // without it an empty result would prove nothing.
    EXPECT_TRUE(dummy.GetComponentsInChildren<RigidBody>(true).empty());
    EXPECT_TRUE(dummy.GetComponentsInChildren<BoxCollider>(true).empty());
    EXPECT_TRUE(dummy.GetComponentsInChildren<CarController>(true).empty());
    // The number of parts under "Body" stands for the look: a part left out of the dummy, or an
    // extra one, changes the count.
    EXPECT_EQ(dummy.Find("Body")->ChildCount(), truck.Find("Body")->ChildCount());
    auto* handler = dummy.GetComponent<DummyTruckHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->dummyTrailerList.size(), static_cast<size_t>(kLoaderCount));
    for (auto& trailer : handler->dummyTrailerList) {
      EXPECT_FALSE(trailer->ActiveSelf());
      EXPECT_FALSE(trailer->GetComponentsInChildren<MeshRenderer>(true).empty());
    }
  }
}

TEST_F(TruckTemplateTest, TheShippedVehicleCatalogueLoadsWithTheseTrucks) {
  // Passes the catalogue's requests on to the fixture's truck loader, so the real truck files are
  // read. Levels get an empty template, since this test loads vehicles only. It keeps a reference
  // to the loader, which must outlive it.
  struct Factory : TemplateFactory {
    TruckTemplateLoader& trucks;
    explicit Factory(TruckTemplateLoader& t) : trucks(t) {}
    ObjectTemplate LevelTemplate(const std::string&) override { return {}; }
    ObjectTemplate VehicleTemplate(const std::string& file) override { return trucks.VehicleTemplate(file); }
    ObjectTemplate CutSceneTruckTemplate(const std::string& file) override { return trucks.CutSceneTruckTemplate(file); }
    DrivingNumbers VehicleNumbers(const std::string& file) override {
      const VehicleTuning& t = trucks.Description(file)->tuning;
      // The values are matched by position: top speed, engine torque, steering angle, brake force.
      // A change of order in DrivingNumbers has to be repeated here.
      return {t.topSpeed, t.engineTorque, t.maxSteerAngle, t.brakeForce};
    }
  } factory(loader);
  CatalogueLoader catalogue(RIGRUN_SOURCE_DIR, factory);
  auto vehicles = catalogue.LoadVehicles();
  // Checked before value is used; on failure the loader's own error text becomes the test message.
  ASSERT_TRUE(vehicles.Ok()) << vehicles.error;
  ASSERT_FALSE(kTruckFiles.empty());
  // The expected number comes from the same catalogue, so a truck dropped or added during loading
  // shows up in the vehicle list here or in the cut-scene list below.
  ASSERT_EQ(vehicles.value.vehicleList.Count(), static_cast<int>(kTruckFiles.size()));
  ASSERT_EQ(vehicles.value.cutSceneTrucks.size(), kTruckFiles.size());
  for (const auto& v : vehicles.value.vehicleList) EXPECT_FALSE(v->vehicleTemplate.IsEmpty()) << v->vehicleName;
}

// One way to damage a description. spoil edits a copy of the good JSON in place, and error is
// compared with the start of the message, so a row may stop early where the line goes on, as in
// the list of known textures.
struct BadTruckRow {
  const char* what;
  std::function<void(nlohmann::json&)> spoil;
  std::string error;  // the whole line
};

// Starts from the first shipped truck, breaks one thing per row and compares the message. The rows
// reach as far as body[2] and wheels[2], so that truck needs at least three parts and three
// wheels.
TEST_F(TruckTemplateTest, BadContentGivesOneLineNamingTheFileAndTheField) {
  const nlohmann::json good = nlohmann::json::parse(ReadText(std::filesystem::path(RIGRUN_SOURCE_DIR) / kTruckFiles[0]));
  // The text is handed to ParseDescription directly, so this path serves as the name expected at
  // the front of each message.
  const std::string file = "content/trucks/bad.json";
  // Some values are picked to reach one particular check. A mass of 1e300 does not fit a float
  // (about 3.4e38 at most), while 1e30 does and must be stopped by the field's own range. Idle
  // 3000 against maximum 2500 is wrong only as a pair. The unicycle's wheel is driven, so the
  // wheel count is what fails. The long name has 8 characters of "content/" plus 1048576, which
  // makes 1048584.
  const BadTruckRow rows[] = {
      {"no name", [](auto& j) { j.erase("name"); }, file + ": name: missing"},
      {"a colour word", [](auto& j) { j["body"][2]["color"] = "red"; },
       file + ": body[2].color: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
      {"a mesh we cannot draw", [](auto& j) { j["body"][0]["mesh"] = "cone"; },
       file + ": body[0].mesh: expected one of box, cylinder, wedge, sphere"},
      {"a flat part", [](auto& j) { j["body"][1]["size"] = {1, 0, 1}; },
       file + ": body[1].size: expected three positive sizes"},
      {"a misspelt field", [](auto& j) { j["wheel"]["colour"] = "#000000"; },
       file + ": wheel.colour: unknown field (known: color, hubColor)"},
      {"a mass in words", [](auto& j) { j["tuning"]["mass"] = "heavy"; },
       file + ": tuning.mass: expected a number"},
      {"no wheels", [](auto& j) { j["tuning"]["wheels"] = nlohmann::json::array(); },
       file + ": tuning.wheels: expected a non-empty array"},
      {"no body", [](auto& j) { j["body"] = nlohmann::json::array(); }, file + ": body: expected a non-empty array"},
      {"a missing trailer file", [](auto& j) { j["trailers"] = "content/trucks/none.json"; },
       file + ": trailers: content/trucks/none.json: cannot open the file"},
      {"a trailer file outside content", [](auto& j) { j["trailers"] = "content/../../secret.json"; },
       file + ": trailers: \"content/../../secret.json\" is not a file under content/"},
      {"an absolute trailer file", [](auto& j) { j["trailers"] = "/etc/passwd"; },
       file + ": trailers: \"/etc/passwd\" is not a file under content/"},
      {"a megabyte trailer file name", [](auto& j) { j["trailers"] = "content/" + std::string(1 << 20, 'x'); },
       file + ": trailers: a file name of 1048584 characters (at most 200)"},
      {"a folder for the trailer file", [](auto& j) { j["trailers"] = "content/trucks"; },
       file + ": trailers: content/trucks: is a folder, not a file"},
      {"a misspelt texture", [](auto& j) { j["body"][1]["texture"] = "concret"; },
       file + ": body[1].texture: no texture \"concret\" (known: asphalt, road, grass"},
      {"a heavy truck past any road", [](auto& j) { j["tuning"]["mass"] = 1e300; },
       file + ": tuning.mass: expected a number within float range"},
      {"a truck of a feather", [](auto& j) { j["tuning"]["mass"] = 5; },
       file + ": tuning.mass: expected a number from 100 to 200000"},
      {"wheels of no size", [](auto& j) { j["tuning"]["wheelRadius"] = 0; },
       file + ": tuning.wheelRadius: expected a number from 0.1 to 3"},
      {"wheels of negative size", [](auto& j) { j["tuning"]["wheelRadius"] = -1; },
       file + ": tuning.wheelRadius: expected a number from 0.1 to 3"},
      {"a flat chassis", [](auto& j) { j["tuning"]["chassisSize"] = {2, 0, 6}; },
       file + ": tuning.chassisSize[1]: expected a number from 0.1 to 60"},
      {"suspension pulled through", [](auto& j) { j["tuning"]["suspensionRestLength"] = -0.3; },
       file + ": tuning.suspensionRestLength: expected a number from 0.01 to 3"},
      {"suspension of stone", [](auto& j) { j["tuning"]["suspensionStiffness"] = 1e30; },
       file + ": tuning.suspensionStiffness: expected a number from 1 to 2000"},
      {"a centre of mass in orbit", [](auto& j) { j["tuning"]["centerOfMass"] = {0, 1e30, 0}; },
       file + ": tuning.centerOfMass[1]: expected a number from -30 to 30"},
      {"an engine that idles at its top", [](auto& j) { j["tuning"]["idleRpm"] = 3000; j["tuning"]["maxRpm"] = 2500; },
       file + ": tuning.maxRpm: expected more than idleRpm"},
      {"no wheel driven", [](auto& j) { for (auto& w : j["tuning"]["wheels"]) w.erase("driven"); },
       file + ": tuning.wheels: no wheel is driven"},
      {"a unicycle", [](auto& j) { j["tuning"]["wheels"] = {{{"position", {0, 1, 0}}, {"driven", true}}}; },
       file + ": tuning.wheels: a truck needs at least two wheels"},
      {"a hundred wheels", [](auto& j) { j["tuning"]["wheels"] = std::vector<nlohmann::json>(100, j["tuning"]["wheels"][2]); },
       file + ": tuning.wheels: has 100 items; at most 16 are allowed"},
      {"a flag as a number", [](auto& j) { j["tuning"]["wheels"][0]["driven"] = 1; },
       file + ": tuning.wheels[0].driven: expected true or false"},
      {"a misspelt tuning field", [](auto& j) { j["tuning"]["topSped"] = 70; },
       file + ": tuning.topSped: unknown field"},
      {"an engine sound from elsewhere", [](auto& j) { j["engineSound"] = "../../engine"; },
       file + ": engineSound: expected the bare name of a clip"},
      {"a missing engine sound", [](auto& j) { j["engineSound"] = "no_such_sound"; },
       file + ": engineSound: no usable sound content/sounds/no_such_sound.wav"},
  };
  for (const BadTruckRow& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh copy for each row; otherwise the damage would pile up and the first row's missing
    // name would still be there in all later rows.
    nlohmann::json j = good;
    row.spoil(j);
    try {
      // Goes back through text, so the row passes the parser as well as the field checks. Only
      // ContentError is caught: any other exception type leaves the loop and fails the test.
      loader.ParseDescription(j.dump(), file);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // The engine-sound line goes on with the reason the file could not be used.
      EXPECT_EQ(std::string(e.what()).substr(0, row.error.size()), row.error);
    }
  }
  // Numbers no double holds, and a key given twice, never reach the loader as library exceptions.
  const std::string text = good.dump();
  // These faults are made in the text because a parsed JSON value cannot hold them. dump() writes
  // no space after the colon, so the search finds the key; "mass": is 7 characters long, and the 4
  // after it are replaced. 1e999 is beyond the largest double, about 1.8e308.
  const std::pair<std::string, std::string> texts[] = {
      {std::string(text).replace(text.find("\"mass\":") + 7, 4, "1e999"), file + ": tuning.mass: a number too large to read"},
      {std::string(text).insert(text.find("\"mass\":"), "\"topSpeed\":80,\"topSpeed\":90,"),
       file + ": tuning.topSpeed: appears twice in one object"},
  };
  for (const auto& [damaged, expected] : texts) {
    try {
      loader.ParseDescription(damaged, file);
      ADD_FAILURE() << "loaded " << expected;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.Line().substr(0, expected.size()), expected);
    }
  }
  try {
    loader.ParseDescription("{ \"name\": \"Mule\",, }", file);
    ADD_FAILURE() << "loaded broken JSON";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(file + ": invalid JSON at line 1"), std::string::npos) << e.what();
  }
}

// Feeds ReadTuning a small JSON text without a truck file or a world. Omitted fields are compared
// with a default-constructed VehicleTuning, so changing a default does not break the test.
TEST(TruckTuning, ReadsTheFieldsGivenAndKeepsTheDefaultsOfTheRest) {
  const VehicleTuning defaults;
  const VehicleTuning t = TruckTemplateLoader::ReadTuning(JsonReader::Parse(
      R"({"topSpeed": 70, "centerOfMass": [0, 0.4, 0],
          "wheels": [{"position": [1, 1, 2], "steered": true}, {"position": [-1, 1, 2], "driven": true}]})",
      "T"));
  EXPECT_EQ(t.topSpeed, 70.0f);
  // 0.4 has no exact binary form, so the expected value is written as the float that the JSON
  // number narrows to.
  EXPECT_EQ(t.centerOfMass, Vec3(0, 0.4f, 0));
  EXPECT_EQ(t.mass, defaults.mass);
  EXPECT_EQ(t.wheelRadius, defaults.wheelRadius);
  // Two wheels, not the defaults plus two: a given list replaces the default wheels.
  ASSERT_EQ(t.wheels.size(), 2u);
  // Each wheel in the text sets one flag, and the flag left out must read as false.
  EXPECT_TRUE(t.wheels[0].steered && !t.wheels[0].driven);
  EXPECT_TRUE(t.wheels[1].driven && !t.wheels[1].steered);
  EXPECT_EQ(t.wheels[1].position, Vec3(-1, 1, 2));
  // An empty tuning is the default rig, which the ranges accept.
  EXPECT_EQ(TruckTemplateLoader::ReadTuning(JsonReader::Parse("{}", "T")).wheels.size(), defaults.wheels.size());
}

// Two rounds over one private folder: first a cargo item is missing, then there is one too many.
// Both messages must start with the trailer file's name, although the load was asked for by the
// truck's name.
TEST_F(TruckTemplateTest, ABadTrailerFileIsReportedAgainstItselfAndLoadingNeverThrowsThroughTheResult) {
  // A content folder of its own: the shipped truck with a trailer file that lacks a cargo item.
  const std::filesystem::path root = std::filesystem::path(RIGRUN_TEST_BINARY_DIR) / "truck_template_test";
  std::filesystem::create_directories(root / "content/trucks");
  std::filesystem::create_directories(root / "content/sounds");
  // The folder survives between runs, so existing copies are overwritten. The relative name is
  // used under both roots, which needs the truck to lie in content/trucks, the folder made above.
  std::filesystem::copy_file(std::filesystem::path(RIGRUN_SOURCE_DIR) / kTruckFiles[0], root / kTruckFiles[0],
                             std::filesystem::copy_options::overwrite_existing);
  // A missing engine sound is an error of its own, so the clip is copied too, to leave the trailer
  // file as the only fault.
  std::filesystem::copy_file(std::filesystem::path(RIGRUN_SOURCE_DIR) / "content/sounds/engine.wav",
                             root / "content/sounds/engine.wav", std::filesystem::copy_options::overwrite_existing);
  nlohmann::json trailers =
      nlohmann::json::parse(ReadText(std::filesystem::path(RIGRUN_SOURCE_DIR) / "content/trucks/trailers.json"));
  trailers["concrete"]["cargo"].erase("Sand");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a loader opens it.
  std::ofstream(root / "content/trucks/trailers.json") << trailers.dump(2);

  TruckTemplateLoader local(root);
  auto result = local.LoadVehicle(kTruckFiles[0]);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Message(), "content/trucks/trailers.json: concrete.cargo.Sand: missing");
  // The same fault leaves by two routes: LoadVehicle returns it inside the result, while
  // CutSceneTruckTemplate throws it.
  EXPECT_THROW(local.CutSceneTruckTemplate(kTruckFiles[0]), ContentError);

  // Puts the missing item back as a copy of another, so the first fault is gone and the extra
  // "Milk" is the only one left to report.
  trailers["concrete"]["cargo"]["Sand"] = trailers["concrete"]["cargo"]["Bricks"];
  trailers["oil"]["cargo"]["Milk"] = trailers["oil"]["cargo"]["Oil"];
  std::ofstream(root / "content/trucks/trailers.json") << trailers.dump(2);
  // A new loader, so the answer cannot rest on anything the first one kept from the earlier
  // trailer file.
  TruckTemplateLoader again(root);
  EXPECT_EQ(again.LoadVehicle(kTruckFiles[0]).Message(),
            "content/trucks/trailers.json: oil.cargo.Milk: not a cargo item of this trailer");
}

}  // namespace
}  // namespace rr
