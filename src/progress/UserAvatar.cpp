/*
 * Turns a price kind's name into its BuyType by exact, case-sensitive match; other text gives
 * nullopt.
 */
#include "progress/UserAvatar.h"

namespace rr {

std::optional<UserAvatar::BuyType> UserAvatar::ParseBuyType(std::string_view name) {
  if (name == "WATCH") return BuyType::WATCH;
  if (name == "SOFT") return BuyType::SOFT;
  if (name == "HARD") return BuyType::HARD;
  return std::nullopt;
}

}  // namespace rr
