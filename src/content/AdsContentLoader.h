// Reads content/ads/sdk.json (the house-ads SDK's behaviour and the adapter's switches) and
// content/ads/promos.json (the promos it serves). Throws ContentError naming file and field.
#pragma once

#include <filesystem>

#include "ads/AdsSettings.h"

namespace rr {

class AdsContentLoader {
 public:
  static constexpr const char* SdkFile = "content/ads/sdk.json";
  static constexpr const char* PromosFile = "content/ads/promos.json";
  // Promos last this long at least and at most, in seconds.
  static constexpr float MinPromoSeconds = 6.0f;
  static constexpr float MaxPromoSeconds = 15.0f;

  static AdsSettings Load(const std::filesystem::path& root);
};

}  // namespace rr
