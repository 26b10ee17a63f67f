// Puts a house promo on screen. The house-ads SDK hands it the promo to play; the presenter calls
// `onEnd` once, on the main thread, when the player skipped or closed it.
#pragma once

#include <functional>

#include "platform/ads_sdk/AdsSdkTypes.h"
#include "platform/ads_sdk/HouseAdsConfig.h"

namespace rr {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // False when it cannot play now (another promo is on screen); `onEnd` is then never called.
  virtual bool Present(const HousePromo& promo, std::function<void(AdsShowCompletionState)> onEnd) = 0;
};

}  // namespace rr
