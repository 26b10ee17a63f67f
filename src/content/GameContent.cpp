#include "content/GameContent.h"
#include "SourceDir.h"

#include <cstdlib>

#include "content/AdsContentLoader.h"
#include "content/DailyRewardsLoader.h"
#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/LevelTemplateLoader.h"
#include "content/QualityLevelsLoader.h"
#include "services/SoundType.h"

namespace rr {

GameContent::GameContent(std::filesystem::path root) : root(root), trucks(root) {}

bool GameContent::Load() {
  failure.reset();
  error.clear();
  auto fail = [&](const ContentError& e) {
    failure = e;
    error = e.Line();
    return false;
  };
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
  if (auto r = GuardedLoad(std::string(SoundsFile), [&] { return (LoadSounds(), true); }); !r) return fail(*r.error);
  if (auto r = GuardedLoad(std::string(SettingsFile), [&] { return (LoadSettings(), true); }); !r)
    return fail(*r.error);
  if (auto r = GuardedLoad(QualityLevelsLoader::File, [&] { return (qualityLevels = QualityLevelsLoader::Load(root), true); }); !r)
    return fail(*r.error);
  auto days = DailyRewardsLoader::Load(root);
  if (!days) return fail(*days.error);
  dailyRewardDays = std::move(days.value);
  if (auto r = GuardedLoad(AdsContentLoader::SdkFile, [&] { return (ads = AdsContentLoader::Load(root), true); }); !r)
    return fail(*r.error);
  levels = std::move(lv.value);
  vehicles = std::move(vh.value);
  return true;
}

void GameContent::LoadSounds() {
  const JsonReader file = JsonReader::Load(root, std::string(SoundsFile));
  file.AllowOnly({"sounds", "music"});
  soundTable.clear();
  for (const JsonReader& entry : file["sounds"].NonEmptyItems(kMaxSounds)) {
    entry.AllowOnly({"type", "clips", "volume", "pitch"});
    ZorSound sound;
    const std::string type = entry["type"].NonEmptyString();
    const auto parsed = ParseSoundType(type);
    if (!parsed) entry["type"].Fail("unknown sound type \"" + type + "\"");
    sound.type = *parsed;
    for (const JsonReader& clip : entry["clips"].Items(kMaxClipsPerSound)) {
      const std::string name = ClipName(clip);
      AudioClipRef c = Clip(name);
      if (!c) clip.Fail("content/sounds/" + name + ".wav is missing or not a PCM WAV file");
      sound.clips.push_back(std::move(c));
    }
    sound.volume = entry.Get("volume", 1.0f);
    sound.pitch = entry.Get("pitch", 1.0f);
    soundTable.push_back(std::move(sound));
  }
  if (file.Has("music")) {
    const JsonReader m = file["music"];
    m.AllowOnly({"clip", "loop"});
    const std::string name = ClipName(m["clip"]);
    music = Clip(name);
    if (!music) m["clip"].Fail("content/sounds/" + name + ".wav is missing or not a PCM WAV file");
  }
}

void GameContent::LoadSettings() {
  const JsonReader file = JsonReader::Load(root, std::string(SettingsFile));
  file.AllowOnly({"appIdentifier", "promotedAppIdentifier", "publisherName", "privacyPageUrl", "storePageUrlPrefix",
                  "publisherSearchUrlPrefix", "adAndroidGameId", "adIosGameId", "adAndroidRewardedPlacement",
                  "adIosRewardedPlacement"});
  BuildSettings s;
  auto read = [&](const char* name, std::string& field) { field = file.Get(name, field.c_str()); };
  read("appIdentifier", s.appIdentifier);
  read("promotedAppIdentifier", s.promotedAppIdentifier);
  read("publisherName", s.publisherName);
  read("privacyPageUrl", s.privacyPageUrl);
  read("storePageUrlPrefix", s.storePageUrlPrefix);
  read("publisherSearchUrlPrefix", s.publisherSearchUrlPrefix);
  read("adAndroidGameId", s.adAndroidGameId);
  read("adIosGameId", s.adIosGameId);
  read("adAndroidRewardedPlacement", s.adAndroidRewardedPlacement);
  read("adIosRewardedPlacement", s.adIosRewardedPlacement);
  settings = std::move(s);
}

std::string GameContent::ClipName(const JsonReader& field) {
  const std::string name = field.NonEmptyString();
  // A clip is a file of content/sounds/ by its bare name: no folder, nothing to escape.
  if (name.size() > 64 || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
                              std::string::npos)
    field.Fail("expected the bare name of a clip of content/sounds/ (letters, digits, _ and -, at most 64)");
  return name;
}

std::filesystem::path GameContent::ClipFile(const std::string& name) const {
  return root / "content" / "sounds" / (name + ".wav");
}

AudioClipRef GameContent::Clip(const std::string& name) const {
  auto& c = clips[name];
  if (!c) c = AudioClip::FromWav(name, ClipFile(name));
  return c;
}

LevelRef GameContent::FindLevel(const std::string& modeAndNumber) const {
  const size_t colon = modeAndNumber.find(':');
  if (colon == std::string::npos) return nullptr;
  const std::string mode = modeAndNumber.substr(0, colon);
  const std::string number = modeAndNumber.substr(colon + 1);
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
  if (const char* env = std::getenv("RIGRUN_CONTENT_ROOT"); env && *env) return env;
  return RIGRUN_SOURCE_DIR;
}

ObjectTemplate GameContent::LevelTemplate(const std::string& file) { return LevelTemplateLoader::Load(root, file); }
ObjectTemplate GameContent::VehicleTemplate(const std::string& file) { return trucks.VehicleTemplate(file); }
ObjectTemplate GameContent::CutSceneTruckTemplate(const std::string& file) {
  return trucks.CutSceneTruckTemplate(file);
}

}  // namespace rr
