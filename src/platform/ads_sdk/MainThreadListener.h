// Hands an SDK a listener that it may call from any thread: each callback is queued and, at the
// start of the next frame, delivered on the main thread to the real listener, if that still lives.
#pragma once

#include <memory>

#include "platform/ads_sdk/AdsCallbackQueue.h"
#include "platform/ads_sdk/AdsSdkListener.h"

namespace rr {

class MainThreadListener : public AdsSdkListener {
 public:
  MainThreadListener(std::shared_ptr<AdsCallbackQueue> queue, std::weak_ptr<AdsSdkListener> target)
      : queue(std::move(queue)), target(std::move(target)) {}
  // A listener that keeps `owned` alive for as long as the SDK keeps it: a listener made for one
  // call (one show), which nothing else holds.
  static std::shared_ptr<MainThreadListener> Owning(std::shared_ptr<AdsCallbackQueue> queue,
                                                    std::shared_ptr<AdsSdkListener> owned) {
    auto l = std::make_shared<MainThreadListener>(std::move(queue), std::weak_ptr<AdsSdkListener>(owned));
    l->owned = std::move(owned);
    return l;
  }

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdsInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, AdsShowCompletionState state) override;

 private:
  template <class F>
  void Forward(F call);

  std::shared_ptr<AdsCallbackQueue> queue;
  std::weak_ptr<AdsSdkListener> target;
  std::shared_ptr<AdsSdkListener> owned;
};

}  // namespace rr
