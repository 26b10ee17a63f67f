// The contract of an ad network adapter as the ads manager sees it. The base does nothing and
// reports nothing loaded; an adapter reports back through ZorAdsManager's VideoAdLoadSuccess,
// VideoAdLoadFailed and VideoAdCompleted, passing itself.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class BasicAdNetwork : public Component {
 public:
  // Start the network's SDK.
  virtual void InitializeAdNetwork() {}
  // Start loading one rewarded video.
  virtual void RequestVideoAd() {}
  // Show the loaded rewarded video.
  virtual void ShowVideoAd() {}
  // A load is under way.
  virtual bool IsVideoAdRequested() { return false; }
  // A rewarded video is ready to show.
  virtual bool IsVideoAdLoaded() { return false; }
  // A video this network showed has not answered yet (it plays).
  virtual bool IsVideoAdShowing() { return false; }

  // Networks are told apart by kind (their concrete class): two adapters of one class are one network.
  bool SameKind(const BasicAdNetwork& other) const;
};

}  // namespace rr
