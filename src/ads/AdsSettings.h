// The rewarded-video settings of a build (content/ads/): the house-ads SDK's promos and behaviour,
// and the adapter's and manager's switches.
#pragma once

#include "platform/ads_sdk/HouseAdsConfig.h"

namespace rr {

struct AdsSettings {
  HouseAdsConfig houseSdk;
  // Passed to the SDK as its test mode (the house SDK then fills every load).
  bool testMode = false;
  // The manager pays without a video; honoured only in developer mode.
  bool enableEditorTesting = false;
  // A load with no answer after this many real seconds counts as failed.
  float loadTimeoutSeconds = 30.0f;
};

}  // namespace rr
