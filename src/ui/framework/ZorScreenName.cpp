// Names of the screens as words.
#include "ui/framework/ZorScreenName.h"

#include <array>
#include <utility>

namespace rr {

namespace {
// Serves both lookups, so a new screen needs a single entry here and a larger array size. A size
// above the number of entries would add pairs of Main and an empty word, and empty text would then
// parse as Main.
constexpr std::array<std::pair<ZorScreenName, std::string_view>, 14> kNames{{
    {ZorScreenName::Main, "Main"},
    {ZorScreenName::Garage, "Garage"},
    {ZorScreenName::ModeSelect, "ModeSelect"},
    {ZorScreenName::LevelSelect, "LevelSelect"},
    {ZorScreenName::Settings, "Settings"},
    {ZorScreenName::Hud, "Hud"},
    {ZorScreenName::Revive, "Revive"},
    {ZorScreenName::Win, "Win"},
    {ZorScreenName::Lose, "Lose"},
    {ZorScreenName::Pause, "Pause"},
    {ZorScreenName::HudStart, "HudStart"},
    {ZorScreenName::Avatar, "Avatar"},
    {ZorScreenName::RatingPopUp, "RatingPopUp"},
    {ZorScreenName::DailyReward, "DailyReward"},
}};
}  // namespace

// A value outside the table, such as 5, gives "Unknown", which does not convert back.
std::string_view ZorScreenNameToString(ZorScreenName name) {
  for (const auto& [value, word] : kNames)
    if (value == name) return word;
  return "Unknown";
}

// The match is exact and case-sensitive: "Hud" is found, "hud" is not.
std::optional<ZorScreenName> ZorScreenNameFromString(std::string_view text) {
  for (const auto& [value, word] : kNames)
    if (word == text) return value;
  return std::nullopt;
}

}  // namespace rr
