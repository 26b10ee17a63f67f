// Reads the game's graphics quality levels (content/settings/quality.json), lowest first:
//
//   {"levels": [{"name": "Low", "renderScale": 0.5, "smoothUpscale": false, "shadows": false,
//                "particles": 0.25, "trilinear": false, "msaa": 0}, ...]}
//
// Every field but the name is optional (the defaults are QualityLevel's).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "platform/render/QualityLevel.h"

namespace rr {

class QualityLevelsLoader {
 public:
  static constexpr std::string_view File = "content/settings/quality.json";
  // `root` holds content/.
  static ContentResult<std::vector<QualityLevel>> Load(const std::filesystem::path& root);
};

}  // namespace rr
