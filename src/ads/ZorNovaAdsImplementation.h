// The game's ad network: a BasicAdNetwork on the advertising SDK. It picks the identifiers of the
// running platform, initialises the SDK, loads and shows the rewarded placement and reports to the
// ZorAdsManager on its own object. It is the SDK's listener; the SDK's answers reach it on the main
// thread through the world's AdsCallbackQueue, whatever thread the SDK answers from.
#pragma once

#include <memory>
#include <string>

#include "ads/BasicAdNetwork.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/AdsSdkListener.h"

namespace rr {

class ZorNovaAdsImplementation : public BasicAdNetwork, public AdsSdkListener {
 public:
  std::string ANDROIDID;
  std::string IOSID;
  std::string androidRewardedPlacementString = "Rewarded_Android";
  std::string iOSRewardedPlacementString = "Rewarded_iOS";
  bool TEST_MODE = false;
  static constexpr bool enablePerPlacementMode = true;
  // A load with no answer after this many real seconds counts as failed.
  float loadTimeoutSeconds = 30.0f;
  // The SDK in use; when empty, the world's AdsSdk service is taken at initialisation.
  std::shared_ptr<AdsSdk> sdk;

  std::string gameId;
  std::string rewardedVideoAdUnitId;

  void InitializeAdNetwork() override;
  void RequestVideoAd() override;
  void ShowVideoAd() override;
  bool IsVideoAdRequested() override { return videoRequested; }
  bool IsVideoAdLoaded() override { return videoLoaded; }
  bool IsVideoAdShowing() override { return showToken != 0; }

  // A load is waiting for the SDK's answer; a show is on screen.
  bool LoadPending() const { return loadPending; }
  bool ShowInProgress() const { return showToken != 0; }
  // Answers of the show with `token` (main thread); the SDK reaches them through the listener
  // made for that show.
  void OnShowAnswerFailure(int token, const std::string& placement, AdsShowError error, const std::string& message);
  void OnShowAnswerComplete(int token, const std::string& placement, AdsShowCompletionState state);
  // Answers that came for a show other than the one on screen, and were ignored.
  int StaleShowAnswers() const { return staleShowAnswers; }

  // Listener callbacks (main thread).
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdsInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override { OnNovaAdsAdLoaded(placement); }
  void OnAdFailedToLoad(const std::string& placement, AdsLoadError error, const std::string& message) override {
    OnNovaAdsFailedToLoad(placement, error, message);
  }
  void OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) override {
    OnNovaAdsShowFailure(placement, error, message);
  }
  void OnShowStart(const std::string& placement) override { OnNovaAdsShowStart(placement); }
  void OnShowClick(const std::string& placement) override { OnNovaAdsShowClick(placement); }
  void OnShowComplete(const std::string& placement, AdsShowCompletionState state) override {
    OnNovaAdsShowComplete(placement, state);
  }

  void OnNovaAdsAdLoaded(const std::string& adUnitId);
  void OnNovaAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message);
  void OnNovaAdsShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message);
  void OnNovaAdsShowStart(const std::string& adUnitId) {}
  void OnNovaAdsShowClick(const std::string& adUnitId) {}
  void OnNovaAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState state);

  void OnDestroy() override;

 private:
  void LoadAd(const std::string& adUnitID);
  std::shared_ptr<AdsSdkListener> Listener();
  std::shared_ptr<AdsSdkListener> ShowListener(int token);
  bool IsCurrentShow(int token);
  TimedRoutine LoadTimeout(float seconds);

  bool videoRequested = false;
  bool videoLoaded = false;
  bool loadPending = false;
  // The token of the show on screen (0 when none): every show gets a new one, and the SDK's
  // answers of a show carry the token of their show, so an answer of an earlier show is ignored.
  int showToken = 0;
  int lastShowToken = 0;
  int staleShowAnswers = 0;
  bool loadSinceShow = false;
  RoutineHandle timeoutRoutine;
  std::shared_ptr<AdsSdkListener> listener;
};

}  // namespace rr
