/*
 * Loads the game's content from one root folder and then answers lookups in it. Load runs its
 * stages in a fixed order, stops at the first failure and keeps that error. It passes this object
 * to CatalogueLoader as the template factory, so reading the catalogues calls back into
 * LevelTemplate, DescribeLevel and the truck methods. The level calls need the looks that
 * LoadTuning has set, and they pass each layout on through a shared map. Levels and trucks are
 * stored last, while the other stages store their results as they go.
 */
#include "content/GameContent.h"
#include "SourceDir.h"

#include <cstdlib>

#include "content/AdsContentLoader.h"
#include "content/AvatarCatalogueLoader.h"
#include "content/DailyRewardsLoader.h"
#include "content/ContentError.h"
#include "content/JsonReader.h"
#include "content/LevelMapPainter.h"
#include "content/LevelTemplateLoader.h"
#include "content/QualityLevelsLoader.h"
#include "services/SoundType.h"

namespace rr {

GameContent::GameContent(std::filesystem::path root) : root(root), trucks(root) {}

// Returns false at the first failing stage, with the error in `failure` and its line in `error`.
// Stages that had already finished keep their new values, so after a failure the content may mix
// two loads and should not be played.
bool GameContent::Load() {
  failure.reset();
  error.clear();
  auto fail = [&](const ContentError& e) {
    failure = e;
    error = e.Line();
    return false;
  };
  // The looks first: the level templates are made with them.
  if (auto r = GuardedLoad(std::string(TuningFile), [&] { return (LoadTuning(), true); }); !r) return fail(*r.error);
  // The loader calls back into this object for each file a catalogue names, so levelLooks has to
  // be set by now.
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
  // GuardedLoad stores what its callable returns and so cannot take a void one; the comma
  // expression supplies `true` as that value.
  if (auto r = GuardedLoad(std::string(SoundsFile), [&] { return (LoadSounds(), true); }); !r) return fail(*r.error);
  if (auto r = GuardedLoad(std::string(SettingsFile), [&] { return (LoadSettings(), true); }); !r)
    return fail(*r.error);
  if (auto r = GuardedLoad(QualityLevelsLoader::File, [&] { return (qualityLevels = QualityLevelsLoader::Load(root), true); }); !r)
    return fail(*r.error);
  auto days = DailyRewardsLoader::Load(root);
  if (!days) return fail(*days.error);
  dailyRewardDays = std::move(days.value);
  auto avatarList = AvatarCatalogueLoader::Load(root);
  if (!avatarList) return fail(*avatarList.error);
  avatars = std::move(avatarList.value);
  if (auto r = GuardedLoad(AdsContentLoader::SdkFile, [&] { return (ads = AdsContentLoader::Load(root), true); }); !r)
    return fail(*r.error);
  // Nothing can fail from here on, so a failed Load leaves the previous levels and trucks in
  // place.
  levels = std::move(lv.value);
  vehicles = std::move(vh.value);
  return true;
}

void GameContent::LoadSounds() {
  const JsonReader file = JsonReader::Load(root, std::string(SoundsFile));
  file.AllowOnly({"sounds", "music"});
  // Emptied first, so loading again replaces the table instead of appending to it.
  soundTable.clear();
  for (const JsonReader& entry : file["sounds"].NonEmptyItems(kMaxSounds)) {
    entry.AllowOnly({"type", "clips", "volume", "pitch"});
    ZorSound sound;
    const std::string type = entry["type"].NonEmptyString();
    const auto parsed = ParseSoundType(type);
    if (!parsed) entry["type"].Fail("unknown sound type \"" + type + "\"");
    sound.type = *parsed;
    for (const JsonReader& clip : entry["clips"].Items(kMaxClipsPerSound)) {
      const std::string name = clip.BareName("a clip of content/sounds/");
      // Loaded here rather than at first play, so a missing clip fails the load with the entry
      // that names it. Sounds sharing a clip share one AudioClipRef through the cache.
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
    const std::string name = m["clip"].BareName("a clip of content/sounds/");
    music = Clip(name);
    if (!music) m["clip"].Fail("content/sounds/" + name + ".wav is missing or not a PCM WAV file");
  }
}

void GameContent::LoadSettings() {
  const JsonReader file = JsonReader::Load(root, std::string(SettingsFile));
  file.AllowOnly({"appIdentifier", "promotedAppIdentifier", "publisherName", "privacyPageUrl", "storePageUrlPrefix",
                  "publisherSearchUrlPrefix", "adAndroidGameId", "adIosGameId", "adAndroidRewardedPlacement",
                  "adIosRewardedPlacement"});
  // Filled apart from `settings`, so an error in any field leaves the earlier settings whole.
  BuildSettings s;
  // The field's present value serves as the fallback, so a key left out keeps the default from
  // BuildSettings.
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

// Starts from the built-in defaults and overrides just what the file names. Checks between two
// fields therefore run on the merged values, and both structs are stored together at the end, so a
// bad file changes neither.
void GameContent::LoadTuning() {
  RunTuning run;
  LevelLooks looks;
  std::error_code ec;
  // The tuning file is optional. Without it both structs return to their defaults, which also
  // drops the values of an earlier load.
  if (!std::filesystem::exists(root / TuningFile, ec)) {
    runTuning = run;
    levelLooks = looks;
    return;
  }
  const JsonReader file = JsonReader::Load(root, std::string(TuningFile));
  file.AllowOnly({"modes", "coinValue", "timerAlertSeconds", "fuel", "parkingFillStep", "winParticles", "props",
                  "routeArrow", "coin", "skies"});
  if (file.Has("modes")) {
    const JsonReader modes = file["modes"];
    modes.AllowOnly({"easy", "hard", "free"});
    // Each name is paired with its own part of `run`, so the three modes share one set of ranges
    // and checks.
    for (auto [name, mode] : {std::pair{"easy", &run.easy}, std::pair{"hard", &run.hard}, std::pair{"free", &run.free}}) {
      if (!modes.Has(name)) continue;
      const JsonReader m = modes[name];
      m.AllowOnly({"threeStarPercent", "twoStarPercent", "rewardPerLevel", "bonusMin", "bonusMax"});
      if (m.Has("threeStarPercent")) mode->threeStarPercent = m["threeStarPercent"].Float(0.0f, 100.0f);
      if (m.Has("twoStarPercent")) mode->twoStarPercent = m["twoStarPercent"].Float(0.0f, 100.0f);
      // Compares merged values: a file that only lowers threeStarPercent to 40 is refused if
      // twoStarPercent still stands at 50. Equal values pass.
      if (mode->twoStarPercent > mode->threeStarPercent)
        m["twoStarPercent"].Fail("expected no more than threeStarPercent");
      if (m.Has("rewardPerLevel")) mode->rewardPerLevel = m["rewardPerLevel"].Int(0, 1000000);
      if (m.Has("bonusMin")) mode->bonusMin = m["bonusMin"].Int(0, 1000000);
      if (m.Has("bonusMax")) mode->bonusMax = m["bonusMax"].Int(1, 1000000);
      // The maximum must be strictly larger, so the bonus range is never empty: 100 to 100 is
      // refused and 100 to 101 passes. It also means a bonusMin of 1000000 leaves no valid
      // bonusMax.
      if (!(mode->bonusMax > mode->bonusMin)) m["bonusMax"].Fail("expected more than bonusMin");
    }
  }
  if (file.Has("coinValue")) run.coinValue = file["coinValue"].Int(0, 1000000);
  if (file.Has("timerAlertSeconds")) run.timerAlertSeconds = file["timerAlertSeconds"].Float(1.0f, 600.0f);
  if (file.Has("fuel")) {
    const JsonReader fuel = file["fuel"];
    fuel.AllowOnly({"fillStep", "fillInterval", "deliverySeconds", "deliveryEndSeconds"});
    if (fuel.Has("fillStep")) run.fuelFillStep = fuel["fillStep"].Float(0.0001f, 1.0f);
    if (fuel.Has("fillInterval")) run.fuelFillInterval = fuel["fillInterval"].Float(0.001f, 10.0f);
    if (fuel.Has("deliverySeconds")) run.deliverySeconds = fuel["deliverySeconds"].Float(0.0f, 120.0f);
    if (fuel.Has("deliveryEndSeconds")) run.deliveryEndSeconds = fuel["deliveryEndSeconds"].Float(0.0f, 120.0f);
  }
  if (file.Has("parkingFillStep")) run.parkingFillStep = file["parkingFillStep"].Float(0.001f, 1.0f);
  if (file.Has("winParticles")) {
    const JsonReader w = file["winParticles"];
    w.AllowOnly({"burst", "ratePerSecond", "duration", "lifetime", "startSpeed", "speedSpread", "coneAngle", "gravity",
                 "startSize", "endSize", "palette"});
    ParticleSettings& p = run.winParticles;
    // maxParticles is not among the allowed keys, so the limit is the built-in one and a burst
    // cannot ask for more.
    if (w.Has("burst")) p.burst = w["burst"].Int(0, p.maxParticles);
    if (w.Has("ratePerSecond")) p.ratePerSecond = w["ratePerSecond"].Float(0.0f, 1000.0f);
    if (w.Has("duration")) p.duration = w["duration"].Float(0.01f, 60.0f);
    if (w.Has("lifetime")) p.lifetime = w["lifetime"].Float(0.01f, 60.0f);
    if (w.Has("startSpeed")) p.startSpeed = w["startSpeed"].Float(0.0f, 200.0f);
    if (w.Has("speedSpread")) p.speedSpread = w["speedSpread"].Float(0.0f, 200.0f);
    if (w.Has("coneAngle")) p.coneAngle = w["coneAngle"].Float(0.0f, 180.0f);
    if (w.Has("gravity")) p.gravity = w["gravity"].Vector3(-100.0f, 100.0f);
    if (w.Has("startSize")) p.startSize = w["startSize"].Float(0.0f, 20.0f);
    if (w.Has("endSize")) p.endSize = w["endSize"].Float(0.0f, 20.0f);
    if (w.Has("palette")) {
      // A palette in the file replaces the default one as a whole; without the clear its colours
      // would be added to the defaults.
      p.palette.clear();
      for (const JsonReader& c : w["palette"].NonEmptyItems(32)) p.palette.push_back(c.Colour());
    }
  }
  if (file.Has("props")) {
    const JsonReader props = file["props"];
    if (!props.IsObject()) props.Fail("expected an object");
    // Walks the file's own keys instead of the known names, so an unknown prop is reported at its
    // own path.
    for (const auto& item : props.Json().items()) {
      const JsonReader prop = props[item.key()];
      // kPropNames.size() stands for "not found", since it is one past the last valid index.
      size_t kind = LevelLooks::kPropNames.size();
      for (size_t i = 0; i < LevelLooks::kPropNames.size(); ++i)
        if (LevelLooks::kPropNames[i] == item.key()) kind = i;
      if (kind == LevelLooks::kPropNames.size()) prop.Fail("not a prop kind");
      prop.AllowOnly({"size", "color", "texture", "solid"});
      // The index found in kPropNames is used on `props`, so the two must keep the same order.
      // Fields the file leaves out stay as they are in the preset.
      LevelLooks::PropPreset& preset = looks.props[kind];
      if (prop.Has("size")) preset.size = prop["size"].Vector3(0.01f, 1000.0f);
      preset.color = prop.Get("color", preset.color);
      preset.texture = prop.GetTexture("texture", preset.texture.c_str(), &root);
      preset.solid = prop.Get("solid", preset.solid);
    }
  }
  if (file.Has("routeArrow")) {
    const JsonReader a = file["routeArrow"];
    a.AllowOnly({"size", "color", "emissive", "height", "spinSpeed"});
    if (a.Has("size")) looks.routeArrow.size = a["size"].Vector3(0.01f, 100.0f);
    looks.routeArrow.color = a.Get("color", looks.routeArrow.color);
    looks.routeArrow.emissive = a.Get("emissive", looks.routeArrow.emissive);
    if (a.Has("height")) looks.routeArrow.height = a["height"].Float(0.0f, 100.0f);
    if (a.Has("spinSpeed")) looks.routeArrow.spinSpeed = a["spinSpeed"].Float(-100.0f, 100.0f);
  }
  if (file.Has("coin")) {
    const JsonReader c = file["coin"];
    c.AllowOnly({"size", "color", "emissive", "shininess", "pickupSize", "spinSpeed"});
    if (c.Has("size")) looks.coin.size = c["size"].Vector3(0.01f, 100.0f);
    looks.coin.color = c.Get("color", looks.coin.color);
    looks.coin.emissive = c.Get("emissive", looks.coin.emissive);
    if (c.Has("shininess")) looks.coin.shininess = c["shininess"].Float(0.0f, 1.0f);
    if (c.Has("pickupSize")) looks.coin.pickupSize = c["pickupSize"].Float(0.1f, 100.0f);
    if (c.Has("spinSpeed")) looks.coin.spinSpeed = c["spinSpeed"].Float(-100.0f, 100.0f);
  }
  if (file.Has("skies")) {
    const JsonReader skies = file["skies"];
    skies.AllowOnly({"day", "dusk", "overcast", "night"});
    // The position in kSkyNames selects the entry of `skies`, so both must keep one order. A new
    // sky also needs its name in the AllowOnly list above, or the file could not set it.
    for (size_t i = 0; i < LevelLooks::kSkyNames.size(); ++i) {
      if (!skies.Has(LevelLooks::kSkyNames[i])) continue;
      const JsonReader k = skies[LevelLooks::kSkyNames[i]];
      k.AllowOnly({"sunDirection", "sunColor", "sunIntensity", "ambientSky", "ambientGround", "ambientIntensity", "skyTop",
                   "skyHorizon", "fogColor", "fogStart", "fogEnd", "shadowStrength"});
      LevelLooks::Sky& sky = looks.skies[i];
      if (k.Has("sunDirection")) {
        const Vec3 d = k["sunDirection"].Vector3(-1.0f, 1.0f);
        // Refuses level and upward light, and NaN through the negation. It also rules out the zero
        // vector, which has no direction to normalise. For example (0.3, -0.4, 0) has length 0.5
        // and is stored as (0.6, -0.8, 0), while (1, 0, 0) is refused.
        if (!(d.y < -0.05f)) k["sunDirection"].Fail("the sun must shine downwards");
        sky.sunDirection = glm::normalize(d);
      }
      sky.sunColor = k.Get("sunColor", sky.sunColor);
      if (k.Has("sunIntensity")) sky.sunIntensity = k["sunIntensity"].Float(0.0f, 4.0f);
      sky.ambientSky = k.Get("ambientSky", sky.ambientSky);
      sky.ambientGround = k.Get("ambientGround", sky.ambientGround);
      if (k.Has("ambientIntensity")) sky.ambientIntensity = k["ambientIntensity"].Float(0.0f, 4.0f);
      sky.skyTop = k.Get("skyTop", sky.skyTop);
      sky.skyHorizon = k.Get("skyHorizon", sky.skyHorizon);
      sky.fogColor = k.Get("fogColor", sky.fogColor);
      if (k.Has("fogStart")) sky.fogStart = k["fogStart"].Float(0.0f, 10000.0f);
      if (k.Has("fogEnd")) sky.fogEnd = k["fogEnd"].Float(0.0f, 10000.0f);
      // Checked after merging, so a file that moves only one end is still measured against the
      // other end's default. Equal distances are refused too, as they would leave the fog no
      // depth.
      if (!(sky.fogEnd > sky.fogStart)) k.Fail("fogEnd must lie beyond fogStart");
      if (k.Has("shadowStrength")) sky.shadowStrength = k["shadowStrength"].Float(0.0f, 1.0f);
    }
  }
  // Reached only when every section has passed.
  runTuning = std::move(run);
  levelLooks = std::move(looks);
}

std::filesystem::path GameContent::ClipFile(const std::string& name) const {
  return root / "content" / "sounds" / (name + ".wav");
}

// Returns null when the clip cannot be loaded, which the callers turn into a content error.
AudioClipRef GameContent::Clip(const std::string& name) const {
  // The reference points into the map, so assigning to it fills the cache. A failed load leaves a
  // null slot and is tried again on the next call, while a loaded clip is kept, even across
  // another Load.
  auto& c = clips[name];
  if (!c) c = AudioClip::FromWav(name, ClipFile(name));
  return c;
}

// Takes a mode and a number counted from 1: "hard:3" splits at the colon into "hard" and "3" and
// gives hardLevels.At(2). An unknown mode or a malformed number gives null.
LevelRef GameContent::FindLevel(const std::string& modeAndNumber) const {
  const size_t colon = modeAndNumber.find(':');
  if (colon == std::string::npos) return nullptr;
  const std::string mode = modeAndNumber.substr(0, colon);
  const std::string number = modeAndNumber.substr(colon + 1);
  // Digits only, so signs, spaces and a second colon as in "easy:1:2" are refused. At most four of
  // them keeps atoi far from overflow.
  if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
    return nullptr;
  const int n = std::atoi(number.c_str());
  const LevelsList* list = mode == "easy" ? &levels.easyLevels
                           : mode == "hard" ? &levels.hardLevels
                           : mode == "free" ? &levels.freeLevels
                                            : nullptr;
  // The range is left to At: "easy:0" asks it for position -1, and a number past the end reaches
  // it as well.
  return list ? list->At(n - 1) : nullptr;
}

// Gives the names FindLevel accepts, in the order easy, hard, free; two easy levels give "easy:1"
// and "easy:2". The catalogue's limit of 200 levels per mode keeps the numbers within FindLevel's
// four digits.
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

// Loads one level file into a template and, on the side, its layout. The layout is stored only
// once loading has succeeded, so a throw leaves nothing behind for DescribeLevel.
ObjectTemplate GameContent::LevelTemplate(const std::string& file) {
  auto layout = std::make_shared<LevelLayout>();
  ObjectTemplate made = LevelTemplateLoader::Load(root, file, levelLooks, *layout);
  layouts[file] = std::move(layout);
  return made;
}

// Uses up the layout LevelTemplate kept for this file, so each call needs its own LevelTemplate
// call before it; otherwise the level is left as it was. A file listed twice still works, because
// ReadLevelList makes both calls for each entry.
void GameContent::DescribeLevel(const std::string& file, Level& level) {
  auto it = layouts.find(file);
  if (it == layouts.end()) return;
  // The picture's recipe keeps the layout from here on.
  std::shared_ptr<const LevelLayout> layout = std::move(it->second);
  // Only after the pointer has been moved out, since erasing ends the life of what `it` refers to.
  layouts.erase(it);
  level.name = layout->name;
  level.description = layout->description;
  // Captures the shared pointer by value, so the layout lives as long as any copy of this recipe.
  // The map is painted when the recipe is called, at the size asked for, not during loading.
  level.picture = [layout](int width, int height) { return LevelMapPainter::PaintFitted(*layout, width, height); };
}
ObjectTemplate GameContent::VehicleTemplate(const std::string& file) { return trucks.VehicleTemplate(file); }
ObjectTemplate GameContent::CutSceneTruckTemplate(const std::string& file) {
  return trucks.CutSceneTruckTemplate(file);
}

}  // namespace rr
