// Names of the sound kinds, for the sound table and log lines.
#include "services/SoundType.h"

#include <array>
#include <utility>

namespace rr {

namespace {
// A new kind needs a row here and a higher count; without a row its name reads as "" and parsing
// that name fails.
constexpr std::array<std::pair<SoundType, std::string_view>, 12> kNames = {{
    {SoundType::BUTTON, "BUTTON"},
    {SoundType::Coins, "Coins"},
    {SoundType::GameStart, "GameStart"},
    {SoundType::Fail, "Fail"},
    {SoundType::Win, "Win"},
    {SoundType::LetsGo, "LetsGo"},
    {SoundType::Star, "Star"},
    {SoundType::WinFire, "WinFire"},
    {SoundType::PressureBrake, "PressureBrake"},
    {SoundType::MessageNotification, "MessageNotification"},
    {SoundType::CoinsCount, "CoinsCount"},
    {SoundType::Rewarded, "Rewarded"},
}};
}  // namespace

// Values cast from an integer outside the table, such as 0 or 13, reach the final return.
std::string_view SoundTypeName(SoundType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  return "";
}

// The match is case-sensitive: "Coins" gives a kind, "coins" gives nullopt.
std::optional<SoundType> ParseSoundType(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

}  // namespace rr
