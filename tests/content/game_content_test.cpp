// Loading the whole content of the game: the shipped content loads, and each kind of damage to
// it gives one error line that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>
#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The expected names come from the shipped catalogue itself, so adding a level needs no edit here.
// The fixed counts and the quality checks further down do tie the test to particular content.
TEST(GameContent, TheShippedContentLoadsWithEveryLevelAndTruck) {
  GameContent content(GameContent::DefaultRoot());
  // An assertion rather than an expectation, because the checks below would read content that did
  // not load.
  ASSERT_TRUE(content.Load()) << content.Error();
  // Each catalogued level by its mode and its place in the mode's list, read apart from the loader.
  std::vector<std::string> names;
  {
    std::ifstream file(GameContent::DefaultRoot() / "content/catalogue/levels.json");
    const json shipped = json::parse(file);
    // The names are compared as one ordered list, so the modes must come in the order LevelNames
    // gives them. Numbers start at 1: the first entry of easy is "easy:1".
    for (const char* mode : {"easy", "hard", "free"})
      for (size_t i = 1; i <= shipped[mode].size(); ++i) names.push_back(std::string(mode) + ":" + std::to_string(i));
  }
  EXPECT_EQ(content.LevelNames(), names);
  // These two set a floor under the shipped lists: at least 11 hard levels and 5 free ones.
  EXPECT_NE(content.FindLevel("hard:11"), nullptr);
  EXPECT_NE(content.FindLevel("free:5"), nullptr);
  // Each carries its file and what the file calls it, and has a picture for the level select.
  for (const std::string& name : names) {
    // Checked for null before the lines below follow it, so a name that is listed but cannot be
    // found ends the test with that name.
    const LevelRef level = content.FindLevel(name);
    ASSERT_NE(level, nullptr) << name;
    EXPECT_TRUE(level->levelFile.starts_with("content/levels/")) << name << ": " << level->levelFile;
    EXPECT_FALSE(level->name.empty()) << name;
    EXPECT_FALSE(level->description.empty()) << name;
    EXPECT_TRUE(level->picture) << name;
  }
  EXPECT_GE(content.vehicles.vehicleList.Count(), 3);
  // Each vehicle in the catalogue needs its own cut-scene truck, so the two counts must move
  // together.
  EXPECT_EQ(content.vehicles.cutSceneTrucks.size(), static_cast<size_t>(content.vehicles.vehicleList.Count()));
  // An exact count: adding or removing an entry of the sound table means changing this number too.
  EXPECT_EQ(content.soundTable.size(), 12u);
  ASSERT_NE(content.music, nullptr);
  EXPECT_GT(content.music->Length(), 0.0f);
  // Malformed names give null just as unknown ones do. The cases are number zero, an unknown mode,
  // no colon, no number, text after the number, no mode, and a number far past the list.
  for (const char* bad : {"easy:0", "medium:1", "easy", "easy:", "easy:1x", ":1", "free:99999"})
    EXPECT_EQ(content.FindLevel(bad), nullptr) << bad;
  EXPECT_EQ(content.FindLevel("easy:" + std::to_string(content.levels.easyLevels.Count() + 1)), nullptr) << "one past the last";
  // Names count from 1 and the list from 0, so "hard:2" is the entry at index 1.
  EXPECT_EQ(content.FindLevel("hard:2"), content.levels.hardLevels.At(1));
  // The quality controller sets level 3: there is one, and the levels get dearer upwards.
  ASSERT_GE(content.qualityLevels.size(), 4u);
  // Starts at 1 because each level is compared with the one below it. Equal neighbours are
  // allowed; only a step down fails.
  for (size_t i = 1; i < content.qualityLevels.size(); ++i) {
    EXPECT_GE(content.qualityLevels[i].renderScale, content.qualityLevels[i - 1].renderScale) << i;
    // False compares as 0 and true as 1, so once a level turns smoothing on, no higher level may
    // turn it off.
    EXPECT_GE(content.qualityLevels[i].smoothUpscale, content.qualityLevels[i - 1].smoothUpscale) << i;
  }
  // Index 3 is within bounds because of the size assertion above. That level must draw at full
  // scale.
  EXPECT_FLOAT_EQ(content.qualityLevels[3].renderScale, 1.0f);
  EXPECT_FALSE(content.qualityLevels[0].smoothUpscale) << "the lowest level scales up in blocks";
}

// Works in three stages: the shipped tuning must match the defaults in the code, an edited copy
// must change just what it names, and a copy without the tuning file must fall back to the
// defaults. A default changed in code therefore has to be changed in the shipped file as well.
TEST(GameContent, TheShippedTuningIsTheGamesOwnNumbersAndAnyOfThemCanChange) {
  GameContent shipped(GameContent::DefaultRoot());
  ASSERT_TRUE(shipped.Load()) << shipped.Error();
  // Default-constructed and not loaded from anywhere, so these hold the values written in the
  // code.
  const RunTuning defaults;
  const LevelLooks looks;
  for (LevelType type : {LevelType::EASY, LevelType::HARD, LevelType::FREE}) {
    const ModeTuning &a = shipped.runTuning.For(type), &b = defaults.For(type);
    // Ties the five numbers of a mode into one comparison, so a difference in any of them fails
    // the check for that mode.
    EXPECT_EQ(std::tie(a.threeStarPercent, a.twoStarPercent, a.rewardPerLevel, a.bonusMin, a.bonusMax),
              std::tie(b.threeStarPercent, b.twoStarPercent, b.rewardPerLevel, b.bonusMin, b.bonusMax));
  }
  // Literals as well as defaults: a number changed in both the code and the file would still agree
  // with itself, and these lines would catch it.
  EXPECT_EQ(shipped.runTuning.easy.rewardPerLevel, 100);
  EXPECT_EQ(shipped.runTuning.hard.rewardPerLevel, 150);
  EXPECT_EQ(shipped.runTuning.coinValue, 10);
  EXPECT_EQ(shipped.runTuning.timerAlertSeconds, 20.0f);
  EXPECT_EQ(shipped.runTuning.fuelFillStep, defaults.fuelFillStep);
  EXPECT_EQ(shipped.runTuning.deliverySeconds, defaults.deliverySeconds);
  EXPECT_EQ(shipped.runTuning.parkingFillStep, defaults.parkingFillStep);
  EXPECT_EQ(shipped.runTuning.winParticles.burst, defaults.winParticles.burst);
  EXPECT_EQ(shipped.runTuning.winParticles.palette.size(), defaults.winParticles.palette.size());
  // Props are matched by index, and kPropNames is read with the same index to name the prop in a
  // failure. The three must keep one order.
  for (size_t i = 0; i < looks.props.size(); ++i) {
    EXPECT_EQ(shipped.levelLooks.props[i].size, looks.props[i].size) << LevelLooks::kPropNames[i];
    EXPECT_EQ(shipped.levelLooks.props[i].texture, looks.props[i].texture) << LevelLooks::kPropNames[i];
    EXPECT_EQ(shipped.levelLooks.props[i].color.a, looks.props[i].color.a) << LevelLooks::kPropNames[i];
  }
  EXPECT_EQ(shipped.levelLooks.coin.size, looks.coin.size);
  EXPECT_EQ(shipped.levelLooks.routeArrow.height, looks.routeArrow.height);

  // A changed file reaches the numbers, and the coins the levels build.
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / "tuned-content";
  // Clears what an earlier run left behind. The copy below does not ask to overwrite, so it would
  // throw on files that already exist. The edits then touch only this copy and not the shipped
  // content.
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  // Replaces the whole file, so whatever is not written here is absent for the loader. The
  // temporary stream closes at the end of the statement, which puts the text on disk before Load
  // reads it.
  std::ofstream(root / "content/settings/tuning.json", std::ios::trunc)
      << R"({"modes": {"hard": {"threeStarPercent": 80}}, "coinValue": 25, "coin": {"color": "#ff0000"},
            "skies": {"dusk": {"fogEnd": 250}}})";
  GameContent tuned(root);
  ASSERT_TRUE(tuned.Load()) << tuned.Error();
  // The new file names one field of one mode. Defaults fill in at field level, so hard gets 80
  // beside its default 40, and easy, which is not mentioned, keeps 50.
  EXPECT_EQ(tuned.runTuning.hard.threeStarPercent, 80.0f);
  EXPECT_EQ(tuned.runTuning.hard.twoStarPercent, 40.0f) << "what the file leaves out keeps its default";
  EXPECT_EQ(tuned.runTuning.easy.threeStarPercent, 50.0f);
  EXPECT_EQ(tuned.runTuning.coinValue, 25);
  EXPECT_EQ(tuned.levelLooks.SkyLook(SkyKind::Dusk).fogEnd, 250.0f);
  // The dusk entry gives only fogEnd, so its other looks must still equal the defaults.
  EXPECT_EQ(tuned.levelLooks.SkyLook(SkyKind::Dusk).skyTop, looks.SkyLook(SkyKind::Dusk).skyTop);
  // Building a real level shows that the colour gets as far as the scene objects and does not stop
  // at the loaded numbers. The world is declared first because the level is instantiated in it.
  World world;
  SceneObject& level = tuned.levels.easyLevels.At(0)->levelTemplate.Instantiate(world);
  SceneObject* coins = level.FindChild("Coins");
  // Both the Coins parent and its first child are needed by the next line, and the left operand
  // guards the right one when the parent is absent.
  ASSERT_TRUE(coins && coins->Child(0));
  // The file's #ff0000 has no green, so the channel must be exactly zero.
  EXPECT_EQ(coins->Child(0)->GetComponent<MeshRenderer>()->material.color.g, 0.0f);

  // Without the file, the defaults.
  fs::remove(root / "content/settings/tuning.json");
  // A new object on the same folder: 10 can now come only from the defaults, since the copy last
  // said 25.
  GameContent untuned(root);
  ASSERT_TRUE(untuned.Load()) << untuned.Error();
  EXPECT_EQ(untuned.runTuning.coinValue, 10);
}

// One edit to one parsed JSON file of a content copy. The name serves both as a folder name and as
// the test's suffix, so it must be unique and hold only letters, digits and underscores.
struct Damage {
  const char* name;
  const char* file;
  std::function<void(json&)> change;
  // Only a prefix, so a row can stop at the field's path and leave the wording after it free, as
  // level_time does.
  const char* expected;  // the start of the error line
};

class DamagedContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedContent, GivesOneLineNamingTheFileAndTheField) {
  const Damage& d = GetParam();
  // Each case has its own folder, so one case's damage cannot reach another, even when they run at
  // the same time.
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / (std::string("damaged-") + d.name);
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  const fs::path file = root / d.file;
  // Reads, edits and rewrites through the JSON library, so the result is well-formed and the fault
  // lies in the values or keys alone. Damage that breaks the text itself goes through RawDamage
  // below.
  json doc = json::parse(std::ifstream(file));
  d.change(doc);
  // Opening for output empties the old file first, and the temporary closes at the end of the
  // statement, before Load opens it.
  std::ofstream(file) << doc.dump(2);

  GameContent content(root);
  EXPECT_FALSE(content.Load());
  // Searching backwards from position 0 can match only at position 0, so this tests whether the
  // error starts with the expected text.
  EXPECT_EQ(content.Error().rfind(d.expected, 0), 0u) << content.Error();
  EXPECT_EQ(content.Error().find('\n'), std::string::npos) << "one line";
}

// A fault inside a file is reported against that file, as in zone_position, but a file that cannot
// be opened is reported at the field that names it, as in missing_level. The catalogue_brake row
// shows a check across two files. The two rows with a NUL pass an explicit length, 27 and 16,
// because a string built from the bare literal would end at the NUL: the first would be empty and
// the second would lose its last character.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedContent,
    ::testing::Values(
        Damage{"level_time", "content/catalogue/levels.json", [](json& j) { j["easy"][1]["levelTime"] = -5; },
               "content/catalogue/levels.json: easy[1].levelTime"},
        Damage{"missing_level", "content/catalogue/levels.json",
               [](json& j) { j["hard"][0]["levelFile"] = "content/levels/nowhere.json"; },
               "content/catalogue/levels.json: hard[0].levelFile: content/levels/nowhere.json: cannot open the file"},
        Damage{"zone_position", "content/levels/easy_1.json", [](json& j) { j["zones"][0].erase("position"); },
               "content/levels/easy_1.json: zones[0].position"},
        Damage{"truck_field", "content/trucks/truck_1.json", [](json& j) { j["hitch"] = "behind the cab"; },
               "content/trucks/truck_1.json: hitch"},
        Damage{"sound_type", "content/sounds/sounds.json", [](json& j) { j["sounds"][0]["type"] = "Trumpet"; },
               "content/sounds/sounds.json: sounds[0].type"},
        Damage{"sound_clip", "content/sounds/sounds.json", [](json& j) { j["sounds"][2]["clips"][0] = "silence"; },
               "content/sounds/sounds.json: sounds[2].clips[0]"},
        Damage{"sound_clip_path", "content/sounds/sounds.json",
               [](json& j) { j["sounds"][2]["clips"][0] = "../../../etc/passwd"; },
               "content/sounds/sounds.json: sounds[2].clips[0]: expected the bare name of a clip"},
        Damage{"sound_volume", "content/sounds/sounds.json", [](json& j) { j["sounds"][1]["volume"] = 50; },
               "content/sounds/sounds.json: sounds[1].volume: expected a number from 0 to 1"},
        Damage{"sound_pitch", "content/sounds/sounds.json", [](json& j) { j["sounds"][3]["pitch"] = -2; },
               "content/sounds/sounds.json: sounds[3].pitch: expected a number from 0.25 to 4"},
        Damage{"catalogue_brake", "content/catalogue/vehicles.json", [](json& j) { j["vehicles"][0]["brake"] = 40000; },
               "content/catalogue/vehicles.json: vehicles[0].brake: 40000 disagrees with content/trucks/truck_1.json's "
               "tuning.brakeForce"},
        Damage{"tiny_ground", "content/levels/easy_1.json", [](json& j) { j["ground"]["size"] = {1.5, 1.5}; },
               "content/levels/easy_1.json: ground.size: expected a width and length from 100 to 4000 m"},
        Damage{"huge_loader", "content/levels/easy_1.json", [](json& j) { j["loaders"][0]["size"] = {1e20, 12}; },
               "content/levels/easy_1.json: loaders[0].size: expected a width and length from 1 to 300 m"},
        Damage{"huge_zone", "content/levels/easy_2.json", [](json& j) { j["zones"][0]["size"] = {8, 0.2}; },
               "content/levels/easy_2.json: zones[0].size: expected a width and length from 1 to 300 m"},
        Damage{"road_width", "content/levels/easy_3.json", [](json& j) { j["roads"][0]["width"] = 900; },
               "content/levels/easy_3.json: roads[0].width: expected a width from 3 to 60 m"},
        Damage{"long_name", "content/levels/hard_1.json", [](json& j) { j["name"] = std::string(1000000, 'x'); },
               "content/levels/hard_1.json: name: has 1000000 characters; at most 40 are allowed"},
        Damage{"long_description", "content/levels/hard_2.json",
               [](json& j) { j["description"] = std::string(301, 'y'); },
               "content/levels/hard_2.json: description: has 301 characters; at most 300 are allowed"},
        Damage{"ground_texture", "content/levels/easy_1.json", [](json& j) { j["ground"]["texture"] = "grsas"; },
               "content/levels/easy_1.json: ground.texture: no texture \"grsas\" (known: asphalt, road, grass"},
        Damage{"road_texture", "content/levels/hard_2.json", [](json& j) { j["roads"][0]["texture"] = "Road"; },
               "content/levels/hard_2.json: roads[0].texture: no texture \"Road\""},
        Damage{"hurdle_flood", "content/levels/easy_2.json",
               [](json& j) { j["hurdles"] = std::vector<json>(10000, json{{"position", {0, 0, 0}}}); },
               "content/levels/easy_2.json: hurdles: has 10000 items; at most 300 are allowed"},
        Damage{"truck_mass", "content/trucks/truck_2.json", [](json& j) { j["tuning"]["mass"] = 1e300; },
               "content/trucks/truck_2.json: tuning.mass: expected a number within float range"},
        Damage{"star_order", "content/settings/tuning.json", [](json& j) { j["modes"]["hard"]["twoStarPercent"] = 60; },
               "content/settings/tuning.json: modes.hard.twoStarPercent: expected no more than threeStarPercent"},
        Damage{"bonus_range", "content/settings/tuning.json", [](json& j) { j["modes"]["easy"]["bonusMax"] = 10; },
               "content/settings/tuning.json: modes.easy.bonusMax: expected more than bonusMin"},
        Damage{"negative_coin", "content/settings/tuning.json", [](json& j) { j["coinValue"] = -1; },
               "content/settings/tuning.json: coinValue: expected a whole number from 0 to 1000000"},
        Damage{"prop_kind", "content/settings/tuning.json", [](json& j) { j["props"]["statue"] = json::object(); },
               "content/settings/tuning.json: props.statue: not a prop kind"},
        Damage{"prop_texture", "content/settings/tuning.json", [](json& j) { j["props"]["building"]["texture"] = "brick"; },
               "content/settings/tuning.json: props.building.texture: no texture \"brick\""},
        Damage{"nul_level_name", "content/catalogue/levels.json",
               [](json& j) { j["easy"][0]["levelFile"] = std::string("\0content/levels/easy_1.json", 27); },
               "content/catalogue/levels.json: easy[0].levelFile: a file name with a control character"},
        Damage{"nul_truck_name", "content/catalogue/vehicles.json",
               [](json& j) { j["vehicles"][0]["vehicleFile"] = std::string("content/trucks/\0", 16); },
               "content/catalogue/vehicles.json: vehicles[0].vehicleFile: a file name with a control character"},
        Damage{"sky_kind", "content/settings/tuning.json", [](json& j) { j["skies"]["storm"] = json::object(); },
               "content/settings/tuning.json: skies.storm: unknown field"},
        Damage{"sky_fog", "content/settings/tuning.json", [](json& j) { j["skies"]["night"]["fogStart"] = 500; },
               "content/settings/tuning.json: skies.night: fogEnd must lie beyond fogStart"},
        Damage{"quality_scale", "content/settings/quality.json", [](json& j) { j["levels"][0]["renderScale"] = 0.1; },
               "content/settings/quality.json: levels[0].renderScale"},
        Damage{"quality_field", "content/settings/quality.json", [](json& j) { j["levels"][2]["shadow"] = false; },
               "content/settings/quality.json: levels[2]"},
        Damage{"quality_empty", "content/settings/quality.json", [](json& j) { j["levels"] = json::array(); },
               "content/settings/quality.json: levels"}),
    [](const auto& row) { return std::string(row.param.name); });

// Text no JSON writer produces, and files that are no file at all.
struct RawDamage {
  const char* name;
  const char* file;
  std::function<void(const fs::path& file)> spoil;
  const char* expected;
};

class RawDamagedContent : public ::testing::TestWithParam<RawDamage> {};

// Load has to turn each of these into a false return with a stored failure. An exception that
// escaped it would fail the test.
TEST_P(RawDamagedContent, GivesOneLineAndNeverThrows) {
  const RawDamage& d = GetParam();
  const fs::path root = fs::path(RIGRUN_TEST_BINARY_DIR) / (std::string("raw-damaged-") + d.name);
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(GameContent::DefaultRoot() / "content", root / "content", fs::copy_options::recursive);
  // Runs on the copy, after it is complete, so the spoiler may delete or replace the file.
  d.spoil(root / d.file);

  GameContent content(root);
  EXPECT_FALSE(content.Load());
  // Asserted before the text is compared, so a failed load that recorded nothing is told apart
  // from one with the wrong message.
  ASSERT_TRUE(content.Failure().has_value()) << "a failure is never an empty message";
  EXPECT_EQ(content.Error().rfind(d.expected, 0), 0u) << content.Error();
  EXPECT_EQ(content.Error().find('\n'), std::string::npos) << "one line";
  // Holds even when the damage is in the sounds, a truck or the settings: a fault in one part must
  // leave no levels listed from another.
  EXPECT_EQ(content.LevelNames().size(), 0u) << "nothing half-loaded";
}

// Changes the first occurrence only, so a row's expected path must be the place where the text
// first appears. The match is exact, spaces included: reformatting a shipped file, or changing its
// first "volume": 0.8, breaks the row that looks for it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  // The input stream is a temporary and is closed by the end of this line, before the same file is
  // opened for writing.
  text << std::ifstream(file).rdbuf();
  std::string s = text.str();
  const size_t at = s.find(from);
  // Without this, replacing at npos would throw. A fatal assertion leaves only this function,
  // which must return void for it to compile; the calling test goes on with the file unchanged but
  // is already marked as failed.
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << s;
}

// 1e999 is past the largest double, about 1.8e308, so the number fails while the text is being
// read. In duplicate_key an empty "hard" is put before "easy", which makes the catalogue's own
// "hard" the second one. In deep_nesting the 100 brackets each way balance, so the depth is the
// only fault, and the expected text gives just the start of the long path.
INSTANTIATE_TEST_SUITE_P(
    Rows, RawDamagedContent,
    ::testing::Values(
        RawDamage{"sound_volume_overflow", "content/sounds/sounds.json",
                  [](const fs::path& f) { Replace(f, "\"volume\": 0.8", "\"volume\": 1e999"); },
                  "content/sounds/sounds.json: sounds[0].volume: a number too large to read, at line 3"},
        RawDamage{"level_number_overflow", "content/levels/easy_1.json",
                  [](const fs::path& f) { Replace(f, "\"yaw\": 0.0", "\"yaw\": -1e999"); },
                  "content/levels/easy_1.json: spawn.yaw: a number too large to read"},
        RawDamage{"truck_number_overflow", "content/trucks/truck_1.json",
                  [](const fs::path& f) { Replace(f, "\"mass\": 5000", "\"mass\": 1e999"); },
                  "content/trucks/truck_1.json: tuning.mass: a number too large to read"},
        RawDamage{"duplicate_key", "content/catalogue/levels.json",
                  [](const fs::path& f) { Replace(f, "\"easy\"", "\"hard\": [], \"easy\""); },
                  "content/catalogue/levels.json: hard: appears twice in one object"},
        RawDamage{"folder_for_catalogue", "content/catalogue/levels.json",
                  [](const fs::path& f) {
                    // The file has to go first, because a directory cannot be created under a name
                    // that a file still holds.
                    fs::remove(f);
                    fs::create_directory(f);
                  },
                  "content/catalogue/levels.json: is a folder, not a file"},
        RawDamage{"folder_for_level", "content/levels/easy_3.json",
                  [](const fs::path& f) {
                    // The same swap on a level file is reported at the catalogue entry that names
                    // it. Indexes count from 0, so easy_3.json is at easy[2].
                    fs::remove(f);
                    fs::create_directory(f);
                  },
                  "content/catalogue/levels.json: easy[2].levelFile: content/levels/easy_3.json: is a folder, not a file"},
        RawDamage{"deep_nesting", "content/settings/build.json",
                  [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(100, '[') << std::string(100, ']'); },
                  "content/settings/build.json: [0][0][0]"},
        RawDamage{"empty_sounds", "content/sounds/sounds.json",
                  [](const fs::path& f) { std::ofstream(f, std::ios::trunc); },
                  "content/sounds/sounds.json: invalid JSON at line 1, column 1"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rr
