// Reads content/ads/sdk.json (the house-ads SDK's behaviour and the adapter's switches) and
// content/ads/promos.json (the promos it serves).
#pragma once

#include <filesystem>
#include <string_view>

#include "ads/AdsSettings.h"
#include "content/ContentResult.h"

namespace rr {

class AdsContentLoader {
 public:
  static constexpr std::string_view File = "content/ads/sdk.json";
  static constexpr std::string_view PromosFile = "content/ads/promos.json";
  // Promos last this long at least and at most, in seconds.
  static constexpr float MinPromoSeconds = 6.0f;
  static constexpr float MaxPromoSeconds = 15.0f;

  // `root` holds content/.
  static ContentResult<AdsSettings> Load(const std::filesystem::path& root);

 private:
  static AdsSettings Read(const std::filesystem::path& root);
};

}  // namespace rr
