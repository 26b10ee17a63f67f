// The coins of each day of the daily-reward cycle (content/catalogue/daily_rewards.json):
//   { "days": [100, 200, 300, 500, 750, 1000, 2000] }
// At least one day; every amount a positive whole number.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"

namespace rr {

class DailyRewardsLoader {
 public:
  static constexpr std::string_view File = "content/catalogue/daily_rewards.json";
  // `root` holds content/.
  static ContentResult<std::vector<int>> Load(const std::filesystem::path& root);
};

}  // namespace rr
