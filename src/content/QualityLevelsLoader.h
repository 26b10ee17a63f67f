// Reads the game's graphics quality levels (content/settings/quality.json), lowest first:
//
//   {"levels": [{"name": "Low", "renderScale": 0.5, "smoothUpscale": false, "shadows": false,
//                "particles": 0.25, "trilinear": false, "msaa": 0}, ...]}
//
// Every field but the name is optional (the defaults are QualityLevel's).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/QualityLevel.h"

namespace rr {

class QualityLevelsLoader {
 public:
  static constexpr const char* File = "content/settings/quality.json";
  // Throws ContentError naming the file and field of the first fault.
  static std::vector<QualityLevel> Load(const std::filesystem::path& root);
};

}  // namespace rr
