// The shipped levels: each file loads, keeps the route contract, and has its points a sensible
// distance apart with every parking zone facing the way in; together they use every kind of zone.
// What stands near the line is the validator's (a hurdle on the racing line), and every level is
// driven to its finish by the autopilot (tests/app/autopilot_levels_test.cpp).
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/LevelTemplateLoader.h"
#include "platform/core/World.h"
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

std::string FileOf(const std::string& level) { return "content/levels/" + level + ".json"; }

Vec2 Ground(const Vec3& p) { return Vec2(p.x, p.z); }

// The zone object of a route point: the point itself or the tagged object inside it.
SceneObject* ZoneOf(SceneObject& point) {
  static const std::set<std::string> tags{"LoaderTrigger", "Load", "Finish", "FuelTank"};
  SceneObject* found = nullptr;
  point.ForEachInTree([&](SceneObject& o) {
    if (!found && tags.count(o.tag)) found = &o;
  });
  return found;
}

class LevelFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelFileTest, LoadsAndKeepsTheRouteContract) {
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

  // Legs of 40 to 200 m from the spawn through every point.
  std::vector<Vec2> path{Ground(h->vehicleSpawner->transform.Position())};
  for (size_t i = 0; i < h->points.size(); ++i) {
    SceneObject* zone = ZoneOf(*h->points[i]);
    ASSERT_NE(zone, nullptr) << "point " << i << " has no zone";
    path.push_back(Ground(zone->transform.Position()));
    const float leg = glm::length(path.back() - path[path.size() - 2]);
    EXPECT_GE(leg, 40.0f) << "leg to point " << i;
    EXPECT_LE(leg, 200.0f) << "leg to point " << i;
    // A parking zone faces the way the truck comes in, so it is parked on without turning round.
    // It faces along the straight road it sits on (the level checker holds it to that), so it may
    // turn from the line between the points as far as the road does.
    if (h->parkingPoints[i]) {
      const Vec2 in = glm::normalize(path.back() - path[path.size() - 2]);
      const Vec2 facing = glm::normalize(Ground(zone->transform.Forward()));
      EXPECT_GT(glm::dot(in, facing), std::cos(glm::radians(60.0f))) << "point " << i << " faces away";
    }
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
