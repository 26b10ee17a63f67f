// The ad network adapter: the SDK's calls and answers, its log lines and its two-flag state.
#include "ads/ZorNovaAdsImplementation.h"

#include <cmath>

#include "ads/ZorAdsManager.h"
#include "platform/ads_sdk/AdsCallbackQueue.h"
#include "platform/ads_sdk/MainThreadListener.h"
#include "platform/application/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

namespace {
std::string Name(std::string_view v) { return std::string(v); }

// The listener of one show: its answers reach the adapter with the show's token.
class ShowAnswers : public AdsSdkListener {
 public:
  ShowAnswers(std::weak_ptr<ZorNovaAdsImplementation> adapter, int token) : adapter(std::move(adapter)), token(token) {}
  void OnShowFailure(const std::string& placement, AdsShowError error, const std::string& message) override {
    if (auto a = adapter.lock()) a->OnShowAnswerFailure(token, placement, error, message);
  }
  void OnShowComplete(const std::string& placement, AdsShowCompletionState state) override {
    if (auto a = adapter.lock()) a->OnShowAnswerComplete(token, placement, state);
  }

 private:
  std::weak_ptr<ZorNovaAdsImplementation> adapter;
  int token;
};
}  // namespace

std::shared_ptr<AdsSdkListener> ZorNovaAdsImplementation::Listener() {
  if (!listener) {
    auto self = std::static_pointer_cast<ZorNovaAdsImplementation>(shared_from_this());
    listener = std::make_shared<MainThreadListener>(AdsCallbackQueue::Install(GetWorld()),
                                                    std::weak_ptr<AdsSdkListener>(self));
  }
  return listener;
}

std::shared_ptr<AdsSdkListener> ZorNovaAdsImplementation::ShowListener(int token) {
  auto self = std::static_pointer_cast<ZorNovaAdsImplementation>(shared_from_this());
  return MainThreadListener::Owning(AdsCallbackQueue::Install(GetWorld()), std::make_shared<ShowAnswers>(self, token));
}

bool ZorNovaAdsImplementation::IsCurrentShow(int token) {
  if (token != 0 && token == showToken) return true;
  ++staleShowAnswers;
  GetWorld().log.Info("Nova Ads: an answer of an earlier show, ignored");
  return false;
}

void ZorNovaAdsImplementation::OnShowAnswerFailure(int token, const std::string& placement, AdsShowError error,
                                                   const std::string& message) {
  if (IsCurrentShow(token)) OnNovaAdsShowFailure(placement, error, message);
}

void ZorNovaAdsImplementation::OnShowAnswerComplete(int token, const std::string& placement, AdsShowCompletionState state) {
  if (IsCurrentShow(token)) OnNovaAdsShowComplete(placement, state);
}

void ZorNovaAdsImplementation::InitializeAdNetwork() {
  const auto* app = GetWorld().GetService<Application>();
  const bool iOS = app && app->platform == PlatformKind::IPhone;
  gameId = iOS ? IOSID : ANDROIDID;
  rewardedVideoAdUnitId = iOS ? iOSRewardedPlacementString : androidRewardedPlacementString;
  if (!sdk) sdk = AdsSdk::Installed(GetWorld());
  if (!sdk) {
    GetWorld().log.Warning("Nova Ads: no advertising SDK installed");
    return;
  }
  sdk->Initialize({gameId, TEST_MODE, enablePerPlacementMode}, Listener());
}

void ZorNovaAdsImplementation::RequestVideoAd() {
  if (videoRequested) return;
  videoRequested = true;
  LoadAd(rewardedVideoAdUnitId);
}

void ZorNovaAdsImplementation::LoadAd(const std::string& adUnitID) {
  GetWorld().log.Info("Loading Ad: " + adUnitID);
  loadPending = true;
  loadSinceShow = true;
  timeoutRoutine.Stop();
  if (Object().ActiveInHierarchy() && std::isfinite(loadTimeoutSeconds) && loadTimeoutSeconds > 0.0f)
    timeoutRoutine = StartRoutine(LoadTimeout(loadTimeoutSeconds));
  if (sdk) sdk->Load(adUnitID, Listener());
  else OnNovaAdsFailedToLoad(adUnitID, AdsLoadError::Initializing, "no advertising SDK");
}

TimedRoutine ZorNovaAdsImplementation::LoadTimeout(float seconds) {
  co_await WaitRealSeconds(seconds);
  if (loadPending) {
    const int whole = static_cast<int>(std::lround(seconds));
    OnNovaAdsFailedToLoad(rewardedVideoAdUnitId, AdsLoadError::Timeout,
                          "no answer within " + std::to_string(whole) + " s");
  }
}

void ZorNovaAdsImplementation::ShowVideoAd() {
  // A show asked while one plays is refused; the one that plays goes on untouched.
  if (showToken != 0) {
    GetWorld().log.Warning("Nova Ads: a video is playing; show refused");
    return;
  }
  showToken = ++lastShowToken;
  loadSinceShow = false;
  if (sdk) sdk->Show(rewardedVideoAdUnitId, ShowListener(showToken));
  videoRequested = false;
  videoLoaded = false;
  if (!sdk) OnNovaAdsShowFailure(rewardedVideoAdUnitId, AdsShowError::NotInitialized, "no advertising SDK");
}

void ZorNovaAdsImplementation::OnInitializationComplete() { GetWorld().log.Info("Nova Ads initialization complete."); }

void ZorNovaAdsImplementation::OnInitializationFailed(AdsInitializationError error, const std::string& message) {
  GetWorld().log.Info("Nova Ads Initialization Failed: " + Name(AdsErrorName(error)) + " - " + message);
}

void ZorNovaAdsImplementation::OnNovaAdsAdLoaded(const std::string& adUnitId) {
  GetWorld().log.Info("Ad Loaded: " + adUnitId);
  if (adUnitId != rewardedVideoAdUnitId) return;
  // A second answer for a video already held adds no second queue entry.
  const bool duplicate = videoLoaded && !loadPending;
  loadPending = false;
  timeoutRoutine.Stop();
  videoRequested = false;
  videoLoaded = true;
  if (duplicate) return;
  if (auto* manager = Object().GetComponent<ZorAdsManager>()) manager->VideoAdLoadSuccess(*this);
}

void ZorNovaAdsImplementation::OnNovaAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                                     const std::string& message) {
  GetWorld().log.Info("Error loading Ad Unit: " + adUnitId + " - " + Name(AdsErrorName(error)) + " - " + message);
  // A failure for a load already answered or timed out changes nothing.
  if (!loadPending || adUnitId != rewardedVideoAdUnitId) return;
  loadPending = false;
  timeoutRoutine.Stop();
  // Reported while the load still counts as under way, so the waterfall does not pick this network
  // again; then the adapter is idle, so a later request loads again.
  if (auto* manager = Object().GetComponent<ZorAdsManager>()) manager->VideoAdLoadFailed(*this);
  videoRequested = false;
  videoLoaded = false;
}

void ZorNovaAdsImplementation::OnNovaAdsShowFailure(const std::string& adUnitId, AdsShowError error,
                                                    const std::string& message) {
  GetWorld().log.Info("Error showing Ad Unit " + adUnitId + ": " + Name(AdsErrorName(error)) + " - " + message);
  if (adUnitId == rewardedVideoAdUnitId) showToken = 0;
}

void ZorNovaAdsImplementation::OnNovaAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState state) {
  // Only the end of the show this adapter started counts: a second completion, one for a show
  // that failed or was skipped, or one for no show at all pays nothing and changes nothing.
  if (adUnitId != rewardedVideoAdUnitId || showToken == 0) return;
  showToken = 0;
  if (state == AdsShowCompletionState::Completed) {
    GetWorld().log.Info("Nova Ads Rewarded Ad Completed");
    if (auto* manager = Object().GetComponent<ZorAdsManager>()) manager->VideoAdCompleted(*this);
  }
  // The show cleared the state when it started; a load begun since then is the next video's and
  // keeps its state, so a video that loaded while this one played is not lost.
  if (!loadSinceShow) {
    videoRequested = false;
    videoLoaded = false;
  }
}

void ZorNovaAdsImplementation::OnDestroy() { timeoutRoutine.Stop(); }

}  // namespace rr
