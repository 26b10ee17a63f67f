// What the house-ads SDK serves and how it behaves: the game's own promos and the network's fill
// rate, answer latency and failure kinds (read from content/ads/).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sdk/AdsSdkTypes.h"
#include "platform/core/Math.h"

namespace rr {

// One promo "video": a short animated card of one of the game's trucks or levels.
struct HousePromo {
  std::string id;
  std::string title;
  // Shown one after another over the length of the promo.
  std::vector<std::string> captions;
  float durationSeconds = 8.0f;
  // "truck" (the truck rolls along a road) or "level" (the route's points light up one by one).
  std::string scene = "truck";
  std::string icon = "ui/truck";
  Color background = Color::Rgb(0x14202c);
  Color accent = Color::Rgb(0xffb300);
};

struct HouseAdsConfig {
  std::vector<HousePromo> promos;
  // Share of loads that fill (test mode fills every load).
  float fillRate = 0.8f;
  // A load answers after a uniform draw from this range, in seconds.
  float minLatencySeconds = 0.3f;
  float maxLatencySeconds = 1.5f;
  // Share of loads that never answer (the adapter's timeout takes them).
  float neverAnswerRate = 0.0f;
  // The error kind of a load that does not fill, by weight.
  std::vector<std::pair<AdsLoadError, float>> failureKinds{{AdsLoadError::NoFill, 1.0f}};
  // Share of shows that fail to start.
  float showFailureRate = 0.0f;
  float initLatencySeconds = 0.2f;
  uint64_t seed = 0x4D5;
};

}  // namespace rr
