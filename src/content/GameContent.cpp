/*
 * Runs the content loaders one after another, stops at the first error, and then answers lookups
 * of levels and sound clips from what was read. While the catalogues load, the object serves as
 * their template factory: the catalogue loader calls back with each file name to get templates,
 * level descriptions and driving numbers. LevelTemplate leaves a file's layout in a shared map and
 * DescribeLevel takes it out, so for each level the first must run before the second.
 */
#include "content/GameContent.h"
#include "SourceDir.h"

#include <cstdlib>

#include "content/AdsContentLoader.h"
#include "content/AvatarCatalogueLoader.h"
#include "content/BuildSettingsLoader.h"
#include "content/DailyRewardsLoader.h"
#include "content/ContentError.h"
#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"
#include "content/QualityLevelsLoader.h"
#include "content/SoundsLoader.h"
#include "content/TuningLoader.h"

namespace rr {

GameContent::GameContent(std::filesystem::path root) : root(root), trucks(root) {}

bool GameContent::Load() {
  failure.reset();
  error.clear();
  // Records the error and returns false, so that each step below can report and leave in one
  // statement.
  auto fail = [&](const ContentError& e) {
    failure = e;
    error = e.Line();
    return false;
  };
  // The looks first: the level templates are made with them.
  auto tuning = TuningLoader::Load(root);
  if (!tuning) return fail(*tuning.error);
  runTuning = std::move(tuning.value.run);
  levelLooks = std::move(tuning.value.looks);
  CatalogueLoader loader(root, *this);
  auto lv = loader.LoadLevels();
  if (!lv) return fail(*lv.error);
  auto vh = loader.LoadVehicles();
  if (!vh) return fail(*vh.error);
  // A game without a level or a truck cannot start: never an empty success.
  const int levelCount = lv.value.easyLevels.Count() + lv.value.hardLevels.Count() + lv.value.freeLevels.Count();
  if (levelCount == 0) return fail(ContentError(std::string(CatalogueLoader::LevelsFile), "", "names no level"));
  if (vh.value.vehicleList.Count() == 0)
    return fail(ContentError(std::string(CatalogueLoader::VehiclesFile), "", "names no truck"));
  // Sounds are fetched through Clip, so the table, the music and later callers share one clip per
  // name.
  auto sounds = SoundsLoader::Load(root, [this](const std::string& name) { return Clip(name); });
  if (!sounds) return fail(*sounds.error);
  soundTable = std::move(sounds.value.table);
  music = std::move(sounds.value.music);
  auto build = BuildSettingsLoader::Load(root);
  if (!build) return fail(*build.error);
  settings = std::move(build.value);
  auto quality = QualityLevelsLoader::Load(root);
  if (!quality) return fail(*quality.error);
  qualityLevels = std::move(quality.value);
  auto days = DailyRewardsLoader::Load(root);
  if (!days) return fail(*days.error);
  dailyRewardDays = std::move(days.value);
  auto avatarList = AvatarCatalogueLoader::Load(root);
  if (!avatarList) return fail(*avatarList.error);
  avatars = std::move(avatarList.value);
  auto adsContent = AdsContentLoader::Load(root);
  if (!adsContent) return fail(*adsContent.error);
  ads = std::move(adsContent.value);
  // Assigned last: after a failed load, levels and vehicles still hold what they held before.
  levels = std::move(lv.value);
  vehicles = std::move(vh.value);
  return true;
}

std::filesystem::path GameContent::ClipFile(const std::string& name) const {
  return root / "content" / "sounds" / (name + ".wav");
}

AudioClipRef GameContent::Clip(const std::string& name) const {
  // The lookup inserts an empty entry for a new name, and an entry that is still empty is read
  // again on the next call.
  auto& c = clips[name];
  if (!c) c = AudioClip::FromWav(name, ClipFile(name));
  return c;
}

LevelRef GameContent::FindLevel(const std::string& modeAndNumber) const {
  const size_t colon = modeAndNumber.find(':');
  if (colon == std::string::npos) return nullptr;
  const std::string mode = modeAndNumber.substr(0, colon);
  const std::string number = modeAndNumber.substr(colon + 1);
  // Digits only, because atoi would also accept a sign or leading spaces; at most four of them, so
  // the value fits an int. "hard:3" passes and becomes index 2 of the hard list.
  if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
    return nullptr;
  const int n = std::atoi(number.c_str());
  const LevelsList* list = mode == "easy" ? &levels.easyLevels
                           : mode == "hard" ? &levels.hardLevels
                           : mode == "free" ? &levels.freeLevels
                                            : nullptr;
  return list ? list->At(n - 1) : nullptr;
}

std::vector<std::string> GameContent::LevelNames() const {
  std::vector<std::string> names;
  auto add = [&](const char* mode, const LevelsList& list) {
    for (int i = 1; i <= list.Count(); ++i) names.push_back(std::string(mode) + ":" + std::to_string(i));
  };
  add("easy", levels.easyLevels);
  add("hard", levels.hardLevels);
  add("free", levels.freeLevels);
  return names;
}

std::filesystem::path GameContent::DefaultRoot() {
  return RIGRUN_SOURCE_DIR;
}

ObjectTemplate GameContent::LevelTemplate(const std::string& file) {
  auto layout = std::make_shared<LevelLayout>();
  ObjectTemplate made = LevelTemplateLoader::Load(root, file, levelLooks, *layout);
  // Stored only once the file has loaded; reading the same file again replaces its layout.
  layouts[file] = std::move(layout);
  return made;
}

void GameContent::DescribeLevel(const std::string& file, Level& level) {
  auto it = layouts.find(file);
  // Without a waiting layout the level stays as it is, which is also what a second call for one
  // reading meets.
  if (it == layouts.end()) return;
  // The picture's recipe keeps the layout from here on.
  std::shared_ptr<const LevelLayout> layout = std::move(it->second);
  layouts.erase(it);
  level.name = layout->name;
  level.description = layout->description;
  // Painting waits until a size is asked for; the captured shared pointer keeps the layout alive
  // as long as any copy of this function.
  level.picture = [layout](int width, int height) { return LevelMapPainter::PaintFitted(*layout, width, height); };
}
ObjectTemplate GameContent::VehicleTemplate(const std::string& file) { return trucks.VehicleTemplate(file); }
TemplateFactory::DrivingNumbers GameContent::VehicleNumbers(const std::string& file) {
  const VehicleTuning& t = trucks.Description(file)->tuning;
  // The values are matched by position and are all floats, so swapping two would still compile but
  // give the garage bars wrong numbers.
  return {t.topSpeed, t.engineTorque, t.maxSteerAngle, t.brakeForce};
}
ObjectTemplate GameContent::CutSceneTruckTemplate(const std::string& file) {
  return trucks.CutSceneTruckTemplate(file);
}

}  // namespace rr
