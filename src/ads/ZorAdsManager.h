// The one service through which the game offers rewarded videos. A screen calls ShowVideoAd with a
// reward callback; the reward runs only when a video has been watched to the end. Behind the
// manager stand the ad networks by priority (index 0 first): the top network is asked first, a
// failed load falls through to the next, networks holding a loaded video wait in a ready queue.
//
//   ZorAdsManager* ads = ZorAdsManager::Instance.Get();
//   if (ads) ads->ShowVideoAd([this] { DoubleTheCoins(); });
//   button.interactable = ads && ads->IsVideoAdAvailable();
//
// Everything here runs on the main thread; the adapters deliver their SDK's answers there.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class BasicAdNetwork;

class ZorAdsManager : public Component {
 public:
  // A callback with no arguments and no result; the caller binds whatever the reward needs.
  using RewardedVideoAction = std::function<void()>;

  static inline Ref<ZorAdsManager> Instance;
  // The game runs with --dev: only then does enableEditorTesting pay rewards without a video.
  static inline bool developerMode = false;

  // Development switch: with developerMode, ShowVideoAd pays at once without a video.
  bool enableEditorTesting = false;
  // Longest wait between the manager's own retries after failed loads (1, 2, 4 ... s).
  float maxRetryDelaySeconds = 64.0f;

  // Shows a rewarded video if one is ready. `onComplete` runs once the video has been watched to
  // the end and never otherwise; `onNotAvailable` runs at once when no video is ready (then a new
  // load is asked for). Each call replaces the callbacks of the one before, except one made while
  // a video plays: that one is refused (onNotAvailable runs) and the playing video keeps its
  // reward. Either may be empty.
  void ShowVideoAd(RewardedVideoAction onComplete, RewardedVideoAction onNotAvailable = {});
  // True while a loaded video waits in the ready queue (a watch button is drawn greyed otherwise).
  bool IsVideoAdAvailable() const;
  // Starts the networks and, 1 s of real time later, asks the top one for a video.
  void StartAdNetwork();

  // Reports of the adapters.
  void VideoAdLoadSuccess(BasicAdNetwork& network);
  void VideoAdLoadFailed(BasicAdNetwork& network);
  void VideoAdCompleted(BasicAdNetwork& network);
  // Asks the top network for a video unless it is loading or holds one.
  void RequestTopPriorityVideoAd();

  // Sets the networks by priority before StartAdNetwork (otherwise it takes the adapter on the
  // manager's own object). Once made, the list stays.
  void SetPrioritizedNetworks(std::vector<BasicAdNetwork*> networks);

  // --- read-only views, for the debug screen, the drive protocol and tests ---
  const std::vector<Ref<BasicAdNetwork>>& PrioritizedNetworks() const;
  const std::vector<Ref<BasicAdNetwork>>& ReadyQueue() const { return videoAdQueue; }
  bool HasRewardCallback() const { return static_cast<bool>(rewardedVideoCompleteAction); }
  // Failed rounds in a row (every network asked failed), and whether a retry is waiting.
  int FailedRounds() const { return failedRounds; }
  bool RetryPending() const { return retryRoutine.IsRunning(); }
  // The wait before the next retry: 1, 2, 4 ... s, at most maxRetryDelaySeconds.
  float NextRetryDelay() const;
  int RewardsPaid() const { return rewardsPaid; }
  // Shows asked while a video played, and refused.
  int ShowsRefused() const { return showsRefused; }

  void OnCreate() override;

 private:
  int IndexOfKind(const BasicAdNetwork& network) const;
  bool IsTop(const BasicAdNetwork& network) const;
  bool FailedThisRound(const BasicAdNetwork& network) const;
  void ScheduleRetry();
  TimedRoutine StartRequestingAds();
  TimedRoutine RetryAfter(float seconds);

  std::optional<std::vector<Ref<BasicAdNetwork>>> videoAdImplementsPrioritized;
  std::vector<Ref<BasicAdNetwork>> videoAdQueue;
  RewardedVideoAction rewardedVideoCompleteAction;
  RewardedVideoAction rewardedVideoNotAvailableAction;
  // The network whose video is on screen; only its completion pays.
  Ref<BasicAdNetwork> showingNetwork;
  // Networks that failed since the top network was last asked: the waterfall skips them, so
  // failing networks never ask each other round and round.
  std::vector<Ref<BasicAdNetwork>> failedInRound;
  int failedRounds = 0;
  int rewardsPaid = 0;
  int showsRefused = 0;
  RoutineHandle retryRoutine;
};

}  // namespace rr
