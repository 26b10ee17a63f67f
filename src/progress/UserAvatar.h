// One avatar of the catalogue: its identifier (its picture is the resource "Avatars-assets/<ID>"),
// how it is priced and its price.
#pragma once

#include <optional>
#include <string_view>

namespace rr {

struct UserAvatar {
  enum class BuyType {
    // Meant to be earned by watching videos; owned only once its owned flag is stored.
    WATCH = 0,
    // Priced in coins.
    SOFT = 1,
    // Priced in gems.
    HARD = 2,
  };

  int ID = 0;
  BuyType type = BuyType::SOFT;
  // Coins for SOFT, gems for HARD; 0 is free for those two.
  int price = 0;

  static std::optional<BuyType> ParseBuyType(std::string_view name);
};

}  // namespace rr
