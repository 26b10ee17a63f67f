// Reads the settings of this build (content/settings/build.json): store identifiers and addresses,
// the ad network's identifiers and placements, each an optional string (BuildSettings' defaults).
#pragma once

#include <filesystem>
#include <string_view>

#include "content/ContentResult.h"
#include "services/BuildSettings.h"

namespace rr {

class BuildSettingsLoader {
 public:
  static constexpr std::string_view File = "content/settings/build.json";
  // `root` holds content/.
  static ContentResult<BuildSettings> Load(const std::filesystem::path& root);
};

}  // namespace rr
