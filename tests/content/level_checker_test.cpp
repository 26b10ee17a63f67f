// The level checks: a sound level passes, the shipped levels pass, and each way of making a level
// bad to play is caught on its own line with the level file and the field.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelChecker.h"
#include "content/LevelTemplateLoader.h"

namespace rr::test {
namespace {

constexpr const char* kFile = "content/levels/damaged.json";
const LevelChecker::Rig kRig{3.3f, 7.8f};

// A straight road north: couple at -40, load at 0, finish at 60; a fuel station off to the side.
nlohmann::json SoundLevel() {
  return nlohmann::json::parse(R"({
    "spawn": {"position": [0, 0, -80], "yaw": 0},
    "finishCamera": {"position": [0, 10, 80], "lookAt": [0, 0, 60]},
    "ground": {"size": [300, 300]},
    "roads": [{"from": [0, -80], "to": [0, 70], "width": 12}],
    "cargo": {"loader": "ConcreteTanker"},
    "loaders": [{"kind": "ConcreteTanker", "position": [0, 0, -40], "size": [8, 14]},
                {"kind": "OilTanker", "position": [0, 0, 0], "size": [8, 14]}],
    "zones": [
      {"id": "yard", "tag": "Load", "position": [0, 0, 0], "size": [8, 14], "reach": "park"},
      {"id": "end", "tag": "Finish", "position": [0, 0, 60], "size": [12, 12], "reach": "drive"},
      {"id": "pump", "tag": "Fuel", "position": [30, 0, 20], "size": [8, 14]},
      {"id": "ditch", "tag": "Fail", "position": [-40, 0, 0], "size": [2, 40]}
    ],
    "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "yard", "instruction": "Load"},
              {"zone": "end", "instruction": "Finish"}],
    "hurdles": [{"position": [12, 0, 30], "size": [3, 1.2, 1]}],
    "coins": [[0, 1.6, 30], [-18.5, 1.6, 30]],
    "props": [{"kind": "building", "position": [-25, 0, 50], "size": [10, 5, 8]},
              {"kind": "tree", "position": [-20, 0, 30]}]
  })");
}

std::vector<ContentError> CheckText(const nlohmann::json& level) {
  return LevelChecker::Check(LevelTemplateLoader::ParseLayout(level.dump(), kFile), kFile, kRig);
}

TEST(LevelCheckerTest, ASoundLevelHasNoFinding) {
  // The coin beside the tree passes: only the trunk stops the truck, not the crown above it.
  const auto findings = CheckText(SoundLevel());
  for (const auto& f : findings) ADD_FAILURE() << f.Line();
}

TEST(LevelCheckerTest, TheShippedLevelsPass) {
  const auto findings = LevelChecker::CheckAll(RIGRUN_SOURCE_DIR, LevelLooks::Defaults());
  for (const auto& f : findings) ADD_FAILURE() << f.Line();
}

TEST(LevelCheckerTest, TheRigComesFromTheLongestAndWidestTruckAndTrailer) {
  const LevelChecker::Rig rig = LevelChecker::ReadRig(RIGRUN_SOURCE_DIR);
  // Trailers are 2.4-2.5 m wide and trucks 6-7 m long before the spawn scale of 1.3.
  EXPECT_NEAR(rig.width, 2.5f * 1.3f, 0.3f);
  EXPECT_GT(rig.truckLength, 6.0f * 1.3f - 0.01f);
  EXPECT_LT(rig.truckLength, 14.0f);  // the shipped parking zones hold it
}

struct Damage {
  const char* what;
  std::function<void(nlohmann::json&)> apply;
  const char* field;
  const char* message;
};

class DamagedLevel : public testing::TestWithParam<Damage> {};

TEST_P(DamagedLevel, IsCaughtOnOneLineWithItsFileAndField) {
  nlohmann::json level = SoundLevel();
  GetParam().apply(level);
  const auto findings = CheckText(level);
  ASSERT_EQ(findings.size(), 1u) << GetParam().what;
  const ContentError& f = findings[0];
  EXPECT_EQ(f.File(), kFile);
  EXPECT_EQ(f.Field(), GetParam().field);
  EXPECT_NE(f.Message().find(GetParam().message), std::string::npos) << f.Line();
  EXPECT_EQ(f.Line().find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, DamagedLevel,
    testing::Values(
        Damage{"finish far off in the fields", [](auto& j) { j["zones"][1]["position"] = {90, 0, 60}; },
               "route[2].zone", "out of reach of the roads"},
        Damage{"a level with no road", [](auto& j) { j.erase("roads"); }, "roads", "has no road"},
        Damage{"a load bay narrower than a trailer", [](auto& j) { j["zones"][0]["size"] = {3, 14}; },
               "zones[0].size", "too narrow"},
        Damage{"a drive-in finish of 2 m", [](auto& j) { j["zones"][1]["size"] = {12, 2}; }, "zones[1].size",
               "too narrow"},
        Damage{"a parking bay shorter than the truck", [](auto& j) { j["loaders"][0]["size"] = {8, 6}; },
               "loaders[0].size", "too short to park on"},
        Damage{"a hurdle across the straight to the finish", [](auto& j) { j["hurdles"][0]["position"] = {1, 0, 30}; },
               "hurdles[0].position", "from route point 2 to route point 3"},
        Damage{"a hurdle just grazing the lane from the spawn",
               [](auto& j) { j["hurdles"][0]["position"] = {3.5, 0, -60}; }, "hurdles[0].position",
               "from the spawn to route point 1"},
        Damage{"a fuel station on top of the load bay", [](auto& j) { j["zones"][2]["position"] = {4, 0, 5}; },
               "zones[2]", "overlaps zone \"yard\""},
        Damage{"a turned fuel station touching the finish",
               [](auto& j) {
                 j["zones"][2]["position"] = {10, 0, 60};
                 j["zones"][2]["yaw"] = 45;
               },
               "zones[2]", "overlaps zone \"end\""},
        Damage{"a road running off through the edge", [](auto& j) { j["roads"][0]["to"] = {0, 160}; }, "roads[0]",
               "the road reaches 12.0 m past the inside of the level's edge"},
        Damage{"a fail zone on the rim of the ground, under the edge",
               [](auto& j) { j["zones"][3]["position"] = {-150, 0, 0}; }, "zones[3].position",
               "zone \"ditch\" reaches 3.0 m past the inside"},
        Damage{"a turned fuel station whose corner is in the edge",
               [](auto& j) {
                 j["zones"][2]["position"] = {142, 0, 20};
                 j["zones"][2]["yaw"] = 45;
               },
               "zones[2].position", "zone \"pump\" reaches"},
        Damage{"a coin in a building", [](auto& j) { j["coins"][1] = {-27, 1.6, 52}; }, "coins[1]",
               "coin inside building props[0]"},
        Damage{"a coin in a tree trunk", [](auto& j) { j["coins"][1] = {-20, 1.0, 30.2}; }, "coins[1]",
               "coin inside tree props[1]"},
        Damage{"a load bay at the road's start, with no straight to line up on",
               [](auto& j) { j["zones"][0]["position"] = {0, 0, -66}; }, "zones[0].position",
               "parking bay \"yard\" of route point 1 is not on a straight road"},
        Damage{"a load bay turned across the road", [](auto& j) { j["zones"][0]["yaw"] = 30; }, "zones[0].position",
               "parking bay \"yard\""},
        Damage{"a coupling bay beside the road", [](auto& j) { j["loaders"][0]["position"] = {9, 0, -40}; },
               "loaders[0].position", "parking bay \"loader\" of route point 0"},
        Damage{"a coin in a hurdle", [](auto& j) { j["coins"][1] = {12, 0.5, 30}; }, "coins[1]",
               "coin inside hurdle hurdles[0]"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelCheckerTest, HiddenLoadersAndFailZonesAreLeftAlone) {
  // The oil loader shares the load bay's ground but is hidden on a concrete level, and a fail zone
  // may be any size: the sound level holds both (see above). A coin floating over a building is
  // fine too.
  nlohmann::json level = SoundLevel();
  level["coins"][1] = {-25, 6.0, 50};
  EXPECT_TRUE(CheckText(level).empty());
  level["cargo"]["loader"] = "OilTanker";  // now the oil loader is in play, on the load bay
  const auto findings = CheckText(level);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].Field(), "zones[0]");
}

}  // namespace
}  // namespace rr::test
