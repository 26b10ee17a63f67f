// The rewarded-video commands of the line protocol, for QA:
//   {"cmd":"ads"}       -> the manager's, the adapter's, the player's and the SDK's state
//   {"cmd":"ad-show"}   -> presses a watch button: ShowVideoAd with a reward that counts in "ads"
//   {"cmd":"ad-skip"}   -> the player's skip control (no reward)
//   {"cmd":"ad-close"}  -> the player's close control, once the promo has run to its end
//   {"cmd":"ad-wait","until":"available"|"ended","seconds":30}
//                       -> runs frames until a video is ready / the promo has ended, or the time is up
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rr {

class World;

class AdsDriveCommands {
 public:
  static constexpr const char* Names[] = {"ads", "ad-show", "ad-skip", "ad-close", "ad-wait"};
  // The answer's fields, or none when `cmd` is not one of these commands. Throws std::runtime_error
  // for a bad request.
  static std::optional<nlohmann::json> Handle(World& world, const std::string& cmd, const nlohmann::json& in);
};

}  // namespace rr
