// Rewarded videos for the in-level screens, through the ads manager.
#include "ui/screens/RewardedVideo.h"

#include "ads/ZorAdsManager.h"

namespace rr {

bool RewardedVideo::IsAvailable() {
  auto* ads = ZorAdsManager::Instance.Get();
  return ads && ads->IsVideoAdAvailable();
}

void RewardedVideo::Show(std::function<void()> onCompleted) {
  // No not-available action: a press without a ready video has no visible effect, and the ads
  // manager asks for a new one.
  if (auto* ads = ZorAdsManager::Instance.Get()) ads->ShowVideoAd(std::move(onCompleted));
}

}  // namespace rr
