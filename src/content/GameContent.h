// All of the game's authored content, loaded and checked once at start: the level and truck
// catalogues with their templates, and what each loader of content/ reads (one loader class per
// file kind, each returning a ContentResult). Loading either succeeds whole or gives one error line.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsSettings.h"
#include "content/CatalogueLoader.h"
#include "progress/UserAvatar.h"
#include "content/LevelLayout.h"
#include "content/LevelLooks.h"
#include "content/ContentError.h"
#include "content/TemplateFactory.h"
#include "content/TruckTemplateLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/QualityLevel.h"
#include "services/BuildSettings.h"
#include "run/RunTuning.h"
#include "services/ZorSound.h"

namespace rr {

class GameContent : public TemplateFactory {
 public:
  // `root` holds content/.
  explicit GameContent(std::filesystem::path root);

  // Reads the tuning, the catalogues and every level and truck file they name. False with Failure() set when
  // anything is wrong; nothing throws.
  bool Load();
  // The one error line of the last Load ("" after a successful one).
  const std::string& Error() const { return error; }
  const std::optional<ContentError>& Failure() const { return failure; }
  const std::filesystem::path& Root() const { return root; }

  LevelCatalogue levels;
  VehicleCatalogue vehicles;
  // The sound manager's table and the music track (content/sounds/sounds.json).
  std::vector<ZorSound> soundTable;
  AudioClipRef music;
  // Store identifiers and addresses, ad network identifiers (content/settings/build.json).
  BuildSettings settings;
  // The coins of each day of the daily-reward cycle (content/catalogue/daily_rewards.json).
  std::vector<int> dailyRewardDays;
  // The player avatars in display order (content/catalogue/avatars.json).
  std::vector<UserAvatar> avatars;
  // The house-ads SDK's promos and behaviour, the ad adapter's switches (content/ads/).
  AdsSettings ads;
  // The graphics quality levels, lowest first (content/settings/quality.json).
  std::vector<QualityLevel> qualityLevels;
  // The tuned numbers of a run and the looks of what levels place (content/settings/tuning.json;
  // the game's defaults where the file, or a field of it, is absent).
  RunTuning runTuning;
  LevelLooks levelLooks;

  // The clip content/sounds/<name>.wav (one shared clip per name).
  AudioClipRef Clip(const std::string& name) const;

  // "easy:1", "hard:3", "free:2": the level of that mode at that 1-based position, or none.
  LevelRef FindLevel(const std::string& modeAndNumber) const;
  // Every level as "mode:N", easy first, then hard, then free.
  std::vector<std::string> LevelNames() const;

  // The repository's content folder, found from the build (for running from the build tree).
  static std::filesystem::path DefaultRoot();

  ObjectTemplate LevelTemplate(const std::string& file) override;
  // The name and description the file gives, and its picture painted from what was read with the template.
  void DescribeLevel(const std::string& file, Level& level) override;
  ObjectTemplate VehicleTemplate(const std::string& file) override;
  DrivingNumbers VehicleNumbers(const std::string& file) override;
  ObjectTemplate CutSceneTruckTemplate(const std::string& file) override;

 private:
  std::filesystem::path ClipFile(const std::string& name) const;

  std::filesystem::path root;
  TruckTemplateLoader trucks;
  std::string error;
  std::optional<ContentError> failure;
  mutable std::map<std::string, AudioClipRef> clips;
  // Each level file's layout from the reading its template was made from, for DescribeLevel.
  std::map<std::string, std::shared_ptr<const LevelLayout>> layouts;
};

}  // namespace rr
