// The names of the game's screens. The values are stored in scene data and must never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rr {

enum class ZorScreenName : int32_t {
  Main = 0,
  Garage = 1,
  ModeSelect = 2,
  LevelSelect = 3,
  Settings = 4,
  Hud = 6,
  Revive = 7,
  Win = 8,
  Lose = 9,
  Pause = 10,
  HudStart = 12,
  Avatar = 13,
  RatingPopUp = 15,
  DailyReward = 18,
};

// "Hud", "Win", ...: for logs, the developer tools and the line protocol.
std::string_view ZorScreenNameToString(ZorScreenName name);
// The inverse of ZorScreenNameToString; nothing for an unknown word.
std::optional<ZorScreenName> ZorScreenNameFromString(std::string_view text);

}  // namespace rr
