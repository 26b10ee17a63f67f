// The settings that differ per build of the game rather than per level: store identifiers and
// addresses, the ad network's identifiers and placements. Read once from content/settings/build.json.
#pragma once

#include <string>

namespace rr {

struct BuildSettings {
  // The installed app's own store identifier (the rating pop-up's store link).
  std::string appIdentifier = "com.rigrun.game";
  // The app the main screen's cross-promotion button leads to.
  std::string promotedAppIdentifier = "com.rigrun.game";
  // The publisher whose apps the more-games button searches for.
  std::string publisherName = "RigRun Games";
  std::string privacyPageUrl = "https://rigrun.example/privacy";
  std::string storePageUrlPrefix = "market://details?id=";
  std::string publisherSearchUrlPrefix = "market://search?q=pub:";

  // The ad network's game identifiers and rewarded placements.
  std::string adAndroidGameId = "rigrun-android";
  std::string adIosGameId = "rigrun-ios";
  std::string adAndroidRewardedPlacement = "Rewarded_Android";
  std::string adIosRewardedPlacement = "Rewarded_iOS";
};

}  // namespace rr
