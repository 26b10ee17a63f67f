// An advertising SDK with rewarded-video placements. Every call returns at once; the answer comes
// later through the listener passed with it, possibly from another thread:
//   Initialize -> exactly one of OnInitializationComplete / OnInitializationFailed
//   Load       -> OnAdLoaded or OnAdFailedToLoad for that placement
//   Show       -> OnShowFailure, or OnShowComplete with a completion state (start and click may
//                 come in between)
// The SDK keeps the listener alive until it has answered.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AdsSdkListener.h"

namespace rr {

struct AdsInitOptions {
  std::string gameId;
  bool testMode = false;
  bool perPlacementLoading = true;
};

class World;

class AdsSdk {
 public:
  // The world's SDK: the one the ad network adapters use unless given their own.
  static void Install(World& world, std::shared_ptr<AdsSdk> sdk);
  static std::shared_ptr<AdsSdk> Installed(const World& world);

  virtual ~AdsSdk() = default;
  virtual void Initialize(const AdsInitOptions& options, std::shared_ptr<AdsSdkListener> listener) = 0;
  virtual void Load(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) = 0;
  virtual void Show(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) = 0;
};

}  // namespace rr
