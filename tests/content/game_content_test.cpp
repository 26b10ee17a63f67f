// Loading the whole content of the game: the shipped content loads, and each kind of damage to
// it gives one error line that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/GameContent.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

TEST(GameContent, TheShippedContentLoadsWithEveryLevelAndTruck) {
  GameContent content(GameContent::DefaultRoot());
  ASSERT_TRUE(content.Load()) << content.Error();
  EXPECT_EQ(content.LevelNames(), (std::vector<std::string>{"easy:1", "easy:2", "easy:3", "hard:1", "hard:2",
                                                            "hard:3", "free:1", "free:2"}));
  EXPECT_GE(content.vehicles.vehicleList.Count(), 3);
  EXPECT_EQ(content.vehicles.cutSceneTrucks.size(), static_cast<size_t>(content.vehicles.vehicleList.Count()));
  EXPECT_EQ(content.soundTable.size(), 12u);
  ASSERT_NE(content.music, nullptr);
  EXPECT_GT(content.music->Length(), 0.0f);
  for (const char* bad : {"easy:0", "easy:4", "medium:1", "easy", "easy:", "easy:1x", ":1", "free:99999"})
    EXPECT_EQ(content.FindLevel(bad), nullptr) << bad;
  EXPECT_EQ(content.FindLevel("hard:2"), content.levels.hardLevels.At(1));
  // The quality controller sets level 3: there is one, and the levels get dearer upwards.
  ASSERT_GE(content.qualityLevels.size(), 4u);
  for (size_t i = 1; i < content.qualityLevels.size(); ++i)
    EXPECT_GE(content.qualityLevels[i].renderScale, content.qualityLevels[i - 1].renderScale) << i;
  EXPECT_FLOAT_EQ(content.qualityLevels[3].renderScale, 1.0f);
}

struct Damage {
  const char* name;
  const char* file;
  std::function<void(json&)> change;
  const char* expected;  // the start of the error line
};

class DamagedContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedContent, GivesOneLineNamingTheFileAndTheField) {
  const Damage& d = GetParam();
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / (std::string("damaged-") + d.name);
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  const fs::path file = root / d.file;
  json doc = json::parse(std::ifstream(file));
  d.change(doc);
  std::ofstream(file) << doc.dump(2);

  GameContent content(root);
  EXPECT_FALSE(content.Load());
  EXPECT_EQ(content.Error().rfind(d.expected, 0), 0u) << content.Error();
  EXPECT_EQ(content.Error().find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedContent,
    ::testing::Values(
        Damage{"level_time", "content/catalogue/levels.json", [](json& j) { j["easy"][1]["levelTime"] = -5; },
               "content/catalogue/levels.json: easy[1].levelTime"},
        Damage{"missing_level", "content/catalogue/levels.json",
               [](json& j) { j["hard"][0]["levelFile"] = "content/levels/nowhere.json"; }, "content/levels/nowhere.json"},
        Damage{"zone_position", "content/levels/easy_1.json", [](json& j) { j["zones"][0].erase("position"); },
               "content/levels/easy_1.json: zones[0].position"},
        Damage{"truck_field", "content/trucks/truck_1.json", [](json& j) { j["hitch"] = "behind the cab"; },
               "content/trucks/truck_1.json: hitch"},
        Damage{"sound_type", "content/sounds/sounds.json", [](json& j) { j["sounds"][0]["type"] = "Trumpet"; },
               "content/sounds/sounds.json: sounds[0].type"},
        Damage{"sound_clip", "content/sounds/sounds.json", [](json& j) { j["sounds"][2]["clips"][0] = "silence"; },
               "content/sounds/sounds.json: sounds[2].clips[0]"},
        Damage{"quality_scale", "content/settings/quality.json", [](json& j) { j["levels"][0]["renderScale"] = 0.1; },
               "content/settings/quality.json: levels[0].renderScale"},
        Damage{"quality_field", "content/settings/quality.json", [](json& j) { j["levels"][2]["shadow"] = false; },
               "content/settings/quality.json: levels[2]"},
        Damage{"quality_empty", "content/settings/quality.json", [](json& j) { j["levels"] = json::array(); },
               "content/settings/quality.json: levels"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rr
