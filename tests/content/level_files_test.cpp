// The shipped levels: each file loads, keeps the route contract, and is drivable by a simple
// autopilot (points a sensible distance apart, nothing solid on the straight legs between them);
// together they use every kind of zone.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/LevelTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "run/CoinsController.h"
#include "run/LevelHandler.h"

namespace rr::test {
namespace {

// Every level the shipped catalogue lists, by the name of its file ("easy_1").
std::vector<std::string> ShippedLevels() {
  const auto catalogue =
      nlohmann::json::parse(std::ifstream(std::string(RIGRUN_SOURCE_DIR) + "/content/catalogue/levels.json"));
  std::vector<std::string> out;
  for (const char* mode : {"easy", "hard", "free"})
    for (const auto& entry : catalogue[mode])
      out.push_back(std::filesystem::path(entry["levelFile"].get<std::string>()).stem().string());
  return out;
}

const std::vector<std::string> kLevels = ShippedLevels();

// How far a solid thing or a fail zone must keep from the straight line between two points: half a
// truck and trailer's sweep in a turn plus a margin.
constexpr float kClearance = 10.0f;

std::string FileOf(const std::string& level) { return "content/levels/" + level + ".json"; }

Vec2 Ground(const Vec3& p) { return Vec2(p.x, p.z); }

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
  return glm::length(p - (a + d * t));
}

// The zone object of a route point: the point itself or the tagged object inside it.
SceneObject* ZoneOf(SceneObject& point) {
  static const std::set<std::string> tags{"LoaderTrigger", "Load", "Finish", "FuelTank"};
  SceneObject* found = nullptr;
  point.ForEachInTree([&](SceneObject& o) {
    if (!found && tags.count(o.tag)) found = &o;
  });
  return found;
}

// The closest distance from a box collider's footprint (its corners and centre) to a leg.
float FootprintDistance(const BoxCollider& box, Vec2 a, Vec2 b) {
  const Transform& t = box.Object().transform;
  float best = 1e9f;
  for (float sx : {-0.5f, 0.0f, 0.5f})
    for (float sz : {-0.5f, 0.0f, 0.5f}) {
      const Vec3 local = box.center + Vec3(box.size.x * sx, 0.0f, box.size.z * sz);
      best = std::min(best, DistanceToSegment(Ground(t.TransformPoint(local)), a, b));
    }
  return best;
}

class LevelFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelFileTest, LoadsAndKeepsTheRouteDrivable) {
  const std::string level = GetParam();
  const auto result = LevelTemplateLoader::TryLoad(RIGRUN_SOURCE_DIR, FileOf(level));
  ASSERT_TRUE(result.Ok()) << result.error;
  World world;
  SceneObject& root = result.value.Instantiate(world);
  auto* h = root.GetComponent<LevelHandler>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(root.Child(1), nullptr);
  ASSERT_EQ(root.Child(0), h->vehicleSpawner.Get());

  // The route handler's own contract.
  ASSERT_GT(h->totalPathNumber, 0);
  EXPECT_EQ(h->points.size(), static_cast<size_t>(h->totalPathNumber));
  EXPECT_EQ(h->instructionText.size(), static_cast<size_t>(h->totalPathNumber));
  EXPECT_TRUE(h->pathArrowDirection.empty() || h->pathArrowDirection.size() >= h->points.size());
  ASSERT_NE(h->jointLoaderTrigger.at(static_cast<size_t>(h->currentLoader)).Get(), nullptr);

  // Legs of 40 to 150 m from the spawn through every point, none of them blocked.
  std::vector<Vec2> path{Ground(h->vehicleSpawner->transform.Position())};
  for (size_t i = 0; i < h->points.size(); ++i) {
    SceneObject* zone = ZoneOf(*h->points[i]);
    ASSERT_NE(zone, nullptr) << "point " << i << " has no zone";
    path.push_back(Ground(zone->transform.Position()));
    const float leg = glm::length(path.back() - path[path.size() - 2]);
    EXPECT_GE(leg, 40.0f) << "leg to point " << i;
    EXPECT_LE(leg, 150.0f) << "leg to point " << i;
    // A parking zone faces the way the truck comes in, so it is parked on without turning round.
    if (h->parkingPoints[i]) {
      const Vec2 in = glm::normalize(path.back() - path[path.size() - 2]);
      const Vec2 facing = glm::normalize(Ground(zone->transform.Forward()));
      EXPECT_GT(glm::dot(in, facing), std::cos(glm::radians(15.0f))) << "point " << i << " faces away";
    }
  }
  SceneObject* ground = root.FindChild("Ground");
  for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true)) {
    SceneObject& o = box->Object();
    const bool blocks = (!box->isTrigger && &o != ground) || o.tag == "Fail";
    if (!blocks) continue;
    for (size_t i = 1; i < path.size(); ++i)
      EXPECT_GE(FootprintDistance(*box, path[i - 1], path[i]), kClearance)
          << o.name << " (" << o.tag << ") blocks the leg to point " << i - 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelFileTest, ::testing::ValuesIn(kLevels),
                         [](const auto& row) { return std::string(row.param); });

TEST(LevelFilesTest, TogetherTheyUseEveryKindOfZone) {
  std::set<std::string> seen;
  std::set<Loaders> loaders;
  for (const std::string& level : kLevels) {
    const auto result = LevelTemplateLoader::TryLoad(RIGRUN_SOURCE_DIR, FileOf(level));
    ASSERT_TRUE(result.Ok()) << result.error;
    World world;
    SceneObject& root = result.value.Instantiate(world);
    auto* h = root.GetComponent<LevelHandler>();
    loaders.insert(h->currentLoader);
    for (size_t i = 0; i < h->points.size(); ++i) {
      SceneObject* zone = ZoneOf(*h->points[i]);
      const std::string how = h->parkingPoints[i] ? " parked" : " driven";
      std::string kind = zone->tag + how;
      if (zone->tag == "Load") kind += h->canCutSceneShow ? " with cut scene" : " without cut scene";
      seen.insert(kind);
    }
    root.ForEachInTree([&](SceneObject& o) {
      if (o.tag == "Fail" || o.tag == "Fuel" || o.tag == "Hurdle") seen.insert(o.tag);
      if (o.GetComponent<CoinsController>()) seen.insert("Coin");
    });
  }
  for (const char* kind : {"LoaderTrigger parked", "LoaderTrigger driven", "Load parked with cut scene",
                           "Load parked without cut scene", "Load driven without cut scene", "FuelTank parked",
                           "Finish parked", "Finish driven", "Fail", "Fuel", "Hurdle", "Coin"})
    EXPECT_TRUE(seen.count(kind)) << kind;
  EXPECT_EQ(loaders, (std::set<Loaders>{Loaders::ConcreteTanker, Loaders::OilTanker, Loaders::VehicleTanker}));
}

}  // namespace
}  // namespace rr::test
