// The places a level sets down: what is drawn of each is what the truck hits (its colliders are its
// model's collision boxes, each inside the model's drawn shape, and a truck driven at the barn of
// hard:1's farm stops at the barn's wall), and the validator names a place of an unknown kind or
// one in the way of the route on one line with its file and field.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/LevelChecker.h"
#include "content/LevelFileReader.h"
#include "content/LevelListing.h"
#include "content/LevelTemplateBuilder.h"
#include "content/LevelTemplateLoader.h"
#include "content/ModelLoader.h"
#include "content/PlaceModels.h"
#include "content/TruckTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "run/GameTags.h"

namespace rr {
namespace {

const std::filesystem::path kRoot = RIGRUN_SOURCE_DIR;

// Every kind the shipped levels place: each of its collision boxes lies within the drawn shape of
// its model (the Place node's triangles), at both details.
TEST(Places, EveryPlacedModelsCollidersLieWithinWhatIsDrawn) {
  std::set<size_t> kinds;
  for (const auto& level : LevelListing::Read(kRoot, LevelLooks::Defaults())) {
    const LevelFile L = LevelFileReader::Read(JsonReader::Load(kRoot, level.file), LevelLooks::Defaults(), &kRoot);
    for (const auto& p : L.places) {
      kinds.insert(p.kind);
      EXPECT_FALSE(p.colliders.empty()) << level.file << " " << PlaceModels::kKinds[p.kind];
    }
  }
  ASSERT_GE(kinds.size(), 8u) << "the levels place most kinds";
  for (size_t kind : kinds)
    for (const auto detail : {ModelLoader::Detail::Full, ModelLoader::Detail::Low}) {
      const std::string_view name = PlaceModels::kModels[kind];
      SCOPED_TRACE(std::string(name) + (detail == ModelLoader::Detail::Low ? " low" : ""));
      const ContentResult<Model> model = ModelLoader::Load(kRoot, name, detail);
      ASSERT_TRUE(model.Ok()) << model.Message();
      Vec3 lo(1e9f), hi(-1e9f);
      for (size_t n = 0; n < model.value.nodes.size(); ++n) {
        const Mat4 m = model.value.ModelMatrix(static_cast<int>(n));
        for (const auto& prim : model.value.nodes[n].primitives)
          for (const Vec3& v : prim->positions) {
            lo = glm::min(lo, Vec3(m * Vec4(v, 1.0f)));
            hi = glm::max(hi, Vec3(m * Vec4(v, 1.0f)));
          }
      }
      for (const PlaceModels::Box& b : PlaceModels::Colliders(kRoot, name)) {
        SCOPED_TRACE(b.name);
        for (int a = 0; a < 3; ++a) {
          EXPECT_GE(b.center[a] - b.half[a], lo[a] - 0.05f);
          EXPECT_LE(b.center[a] + b.half[a], hi[a] + 0.05f);
        }
      }
    }
}

// hard:1 as the game loads it, and truck_1 set down in front of the gate of its first farm.
class FarmLevel : public testing::Test {
 protected:
  void SetUp() override {
    PhysicsWorld::Install(world);
    LevelTemplateLoader::Load(kRoot, "content/levels/hard_1.json", LevelLooks::Defaults()).Instantiate(world);
    level = LevelFileReader::Read(JsonReader::Load(kRoot, "content/levels/hard_1.json"), LevelLooks::Defaults(), &kRoot);
    ASSERT_FALSE(level.places.empty());
    farm = level.places[0];
    ASSERT_EQ(PlaceModels::kKinds[farm.kind], "farm");
    facing = QuatFromEuler(Vec3(0.0f, farm.pose.yaw, 0.0f));
  }
  // A point of the farm's frame in the world, and back.
  Vec3 World(Vec3 local) const { return farm.pose.position + facing * local; }
  Vec3 Local(Vec3 world) const { return glm::inverse(facing) * (world - farm.pose.position); }

  rr::World world;
  LevelFile level;
  LevelFile::Place farm;
  Quat facing{1, 0, 0, 0};
};

TEST_F(FarmLevel, ThePlaceIsBuiltWithItsModelsBoxesAsColliders) {
  SceneObject* built = world.Find("Farm Pipes/Places/farm 0");
  ASSERT_NE(built, nullptr);
  const auto colliders = built->GetComponentsInChildren<BoxCollider>();
  const auto& boxes = PlaceModels::Colliders(kRoot, "place_farm");
  ASSERT_EQ(colliders.size(), boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_FALSE(colliders[i]->isTrigger);
    for (int a = 0; a < 3; ++a) {
      EXPECT_FLOAT_EQ(colliders[i]->center[a], boxes[i].center[a]) << boxes[i].name;
      EXPECT_FLOAT_EQ(colliders[i]->size[a], boxes[i].half[a] * 2.0f) << boxes[i].name;
    }
  }
}

TEST_F(FarmLevel, ATruckDrivenThroughTheGateAtTheBarnStopsAtItsWall) {
  const auto barn = std::find_if(farm.colliders.begin(), farm.colliders.end(),
                                 [](const PlaceModels::Box& b) { return b.name == "Collider_Barn"; });
  ASSERT_NE(barn, farm.colliders.end());
  const float wall = barn->center.z + barn->half.z;  // the barn's front, in the farm's frame
  // In through the gate, facing the barn (the farm's -Z), clear of the bales.
  const Vec3 start(barn->center.x + 4.0f, 0.3f, 8.0f);
  TruckTemplateLoader trucks{kRoot};
  SceneObject& truck = trucks.VehicleTemplate("content/trucks/truck_1.json")
                           .Instantiate(world, World(start), facing * QuatFromEuler(Vec3(0.0f, 180.0f, 0.0f)));
  truck.transform.SetLocalScale(Vec3(1.3f));
  auto* car = truck.GetComponent<CarController>();
  world.AdvanceRealTime(1.0);
  car->SetGear(Gear::Forward);
  car->input = {.throttle = 1.0f};
  const SceneObject& body = *truck.FindChild(ChildNames::BodyCollider);
  const auto* box = body.GetComponent<BoxCollider>();
  float nearest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    world.AdvanceRealTime(0.02);
    nearest = std::min(nearest, Local(body.transform.TransformPoint(box->center + Vec3(0, 0, box->size.z * 0.5f))).z);
  }
  EXPECT_LT(nearest, wall + 1.0f) << "it reached the barn";
  EXPECT_GT(nearest, wall - 0.4f) << "and stopped at its wall";
}

// The validator's lines for places: an unknown kind is refused with the known ones named; a place
// whose boxes stand on the racing line, on a road or in a zone is found.
const char* kLevel = R"({
  "spawn": {"position": [0, 0, -80], "yaw": 0},
  "finishCamera": {"position": [0, 10, 80], "lookAt": [0, 0, 60]},
  "ground": {"size": [300, 300]},
  "roads": [{"from": [0, -80], "to": [0, 70], "width": 12}],
  "cargo": {"loader": "ConcreteTanker"},
  "loaders": [{"kind": "ConcreteTanker", "position": [0, 0, -40], "size": [8, 14]}],
  "zones": [{"id": "end", "tag": "Finish", "position": [0, 0, 60], "size": [12, 12], "reach": "drive"},
            {"id": "pump", "tag": "Fuel", "position": [60, 0, 20], "size": [8, 14]}],
  "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}],
  "places": [{"kind": "farm", "position": [-7, 0, 0], "yaw": 90}]
})";
constexpr const char* kFile = "content/levels/places.json";

std::vector<ContentError> Check(const nlohmann::json& level) {
  const LevelFile L = LevelFileReader::Read(JsonReader::Parse(level.dump(), kFile), LevelLooks::Defaults(), &kRoot);
  return LevelChecker::Check(LevelTemplateBuilder::Layout(L), kFile, LevelChecker::Rig{3.3f, 7.8f});
}

TEST(PlaceChecks, ASoundPlaceHasNoFindingAndAPlaceInTheWayOneLine) {
  const nlohmann::json sound = nlohmann::json::parse(kLevel);
  EXPECT_TRUE(Check(sound).empty());
  struct Case {
    Vec3 at;
    float yaw;
    std::string message;
  };
  for (const Case& c : {Case{{20, 0, 10}, 90, "on the racing line from route point 1 to route point 2"},
                        Case{{-25.5f, 0, 0}, 0, "on the road"}, Case{{60, 0, 40}, 0, "in zone \"pump\""}}) {
    nlohmann::json level = sound;
    level["places"][0]["position"] = {c.at.x, c.at.y, c.at.z};
    level["places"][0]["yaw"] = c.yaw;
    const auto findings = Check(level);
    ASSERT_EQ(findings.size(), 1u) << c.message;
    EXPECT_EQ(findings[0].Field(), "places[0].position");
    EXPECT_NE(findings[0].Message().find(c.message), std::string::npos) << findings[0].Line();
    EXPECT_NE(findings[0].Message().find("place farm "), std::string::npos) << findings[0].Line();
  }
}

TEST(PlaceChecks, APlaceOfAnUnknownKindIsRefusedNamingTheKnownKinds) {
  nlohmann::json level = nlohmann::json::parse(kLevel);
  level["places"][0]["kind"] = "castle";
  const auto r = LevelTemplateLoader::TryParse(level.dump(), kFile, LevelLooks::Defaults());
  ASSERT_FALSE(r.Ok());
  const std::string line = r.error->Line();
  EXPECT_NE(line.find(kFile), std::string::npos) << line;
  EXPECT_NE(line.find("places[0].kind"), std::string::npos) << line;
  for (std::string_view kind : PlaceModels::kKinds) EXPECT_NE(line.find(kind), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace rr
