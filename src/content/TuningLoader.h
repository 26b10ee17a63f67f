// Reads the tuned numbers of a run and the looks of what levels place (content/settings/tuning.json):
//
//   { "modes": { "easy": { "threeStarPercent", "twoStarPercent", "rewardPerLevel", "bonusMin",
//                          "bonusMax" }, "hard": { ... }, "free": { ... } },
//     "coinValue", "timerAlertSeconds",
//     "fuel": { "fillStep", "fillInterval", "deliverySeconds", "deliveryEndSeconds" },
//     "parkingFillStep", "bayAssist": { "parkKmh", "decel", "reach" },
//     "winParticles": { ParticleSettings fields, "palette": ["#rrggbb", ...] },
//     "props": { prop kind: { "size", "color", "texture", "solid" } },
//     "surfaces": { texture: { "grip", "rollingResistance", "speedResistance" } },
//     "routeArrow": { ... }, "coin": { ... }, "skies": { sky name: { SkyLight fields } } }
//
// Every field is optional and range-checked; what the file leaves out, or the whole file when it
// is absent, keeps the game's defaults (RunTuning, LevelLooks).
#pragma once

#include <filesystem>
#include <string_view>

#include "content/ContentResult.h"
#include "content/LevelLooks.h"
#include "run/RunTuning.h"

namespace rr {

class TuningLoader {
 public:
  static constexpr std::string_view File = "content/settings/tuning.json";

  struct Tuning {
    RunTuning run;
    LevelLooks looks;
  };

  // `root` holds content/.
  static ContentResult<Tuning> Load(const std::filesystem::path& root);
};

}  // namespace rr
