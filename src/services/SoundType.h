// The kinds of sound effect that game events ask for. Values are part of the game's event codes
// (Play with an integer compares against them); there is no kind with value 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rr {

enum class SoundType : int32_t {
  BUTTON = 1,
  Coins = 2,
  GameStart = 3,
  Fail = 4,
  Win = 5,
  LetsGo = 6,
  Star = 7,
  WinFire = 8,
  PressureBrake = 9,
  MessageNotification = 10,
  CoinsCount = 11,
  Rewarded = 12,
};

// "BUTTON", "Coins", ... exactly as the members are written; "" for a value that names none.
std::string_view SoundTypeName(SoundType type);
// The kind with exactly that name (the sound table in content names kinds this way).
std::optional<SoundType> ParseSoundType(std::string_view name);

}  // namespace rr
