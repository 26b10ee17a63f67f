// What an advertising SDK calls back: initialisation, load and show answers. An SDK may call these
// from any thread of its own; the game wraps its listeners in a MainThreadListener so that they
// run on the main thread only.
#pragma once

#include <string>

#include "platform/ads_sdk/AdsSdkTypes.h"

namespace rr {

class AdsSdkListener {
 public:
  virtual ~AdsSdkListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) {}
  virtual void OnAdLoaded(const std::string& placement) {}
  virtual void OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string& message) {}
  virtual void OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) {}
  virtual void OnShowStart(const std::string& placement) {}
  virtual void OnShowClick(const std::string& placement) {}
  virtual void OnShowComplete(const std::string& placement, AdsShowCompletionState state) {}
};

}  // namespace rr
