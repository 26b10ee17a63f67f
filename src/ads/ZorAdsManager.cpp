// The rewarded-video service: priority list, ready queue, waterfall and the retries after failures.
#include "ads/ZorAdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/BasicAdNetwork.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

namespace {
const std::vector<Ref<BasicAdNetwork>> kNoNetworks;
}

void ZorAdsManager::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
}

const std::vector<Ref<BasicAdNetwork>>& ZorAdsManager::PrioritizedNetworks() const {
  return videoAdImplementsPrioritized ? *videoAdImplementsPrioritized : kNoNetworks;
}

void ZorAdsManager::SetPrioritizedNetworks(std::vector<BasicAdNetwork*> networks) {
  if (videoAdImplementsPrioritized) return;
  auto& list = videoAdImplementsPrioritized.emplace();
  for (BasicAdNetwork* n : networks)
    if (n) list.emplace_back(n);
}

void ZorAdsManager::StartAdNetwork() {
  if (!videoAdImplementsPrioritized) {
    auto& list = videoAdImplementsPrioritized.emplace();
    if (auto* own = Object().GetComponent<BasicAdNetwork>()) list.emplace_back(own);
  }
  // Each kind of network is started once, in priority order.
  std::vector<BasicAdNetwork*> toStart;
  for (const auto& entry : *videoAdImplementsPrioritized) {
    BasicAdNetwork* n = entry.Get();
    if (!n) continue;
    const bool seen = std::any_of(toStart.begin(), toStart.end(), [&](BasicAdNetwork* s) { return s->SameKind(*n); });
    if (!seen) toStart.push_back(n);
  }
  for (BasicAdNetwork* n : toStart) n->InitializeAdNetwork();
  StartRoutine(StartRequestingAds());
}

TimedRoutine ZorAdsManager::StartRequestingAds() {
  co_await WaitRealSeconds(1.0);
  RequestTopPriorityVideoAd();
}

int ZorAdsManager::IndexOfKind(const BasicAdNetwork& network) const {
  const auto& list = PrioritizedNetworks();
  for (size_t i = 0; i < list.size(); ++i)
    if (BasicAdNetwork* n = list[i].Get(); n && n->SameKind(network)) return static_cast<int>(i);
  return -1;
}

bool ZorAdsManager::IsTop(const BasicAdNetwork& network) const {
  const auto& list = PrioritizedNetworks();
  return !list.empty() && list.front().Get() && list.front()->SameKind(network);
}

bool ZorAdsManager::FailedThisRound(const BasicAdNetwork& network) const {
  return std::any_of(failedInRound.begin(), failedInRound.end(),
                     [&](const Ref<BasicAdNetwork>& f) { return f.Get() && f->SameKind(network); });
}

void ZorAdsManager::RequestTopPriorityVideoAd() {
  const auto& list = PrioritizedNetworks();
  if (list.empty()) return;
  BasicAdNetwork* top = list.front().Get();
  if (!top || top->IsVideoAdRequested() || top->IsVideoAdLoaded()) return;
  // A fresh ask of the top network starts a new round of the waterfall.
  failedInRound.clear();
  top->RequestVideoAd();
}

void ZorAdsManager::VideoAdLoadSuccess(BasicAdNetwork& network) {
  if (IndexOfKind(network) >= 0) {
    if (IsTop(network)) videoAdQueue.insert(videoAdQueue.begin(), Ref<BasicAdNetwork>(network));
    else videoAdQueue.emplace_back(network);
  }
  failedRounds = 0;
  failedInRound.clear();
  retryRoutine.Stop();
  RequestTopPriorityVideoAd();
}

void ZorAdsManager::VideoAdLoadFailed(BasicAdNetwork& network) {
  if (!FailedThisRound(network)) failedInRound.emplace_back(network);
  const auto& list = PrioritizedNetworks();
  const int k = IndexOfKind(network);
  size_t start = static_cast<size_t>(k + 1);
  if (start >= list.size()) start = 0;
  for (size_t i = start; i < list.size(); ++i) {
    BasicAdNetwork* n = list[i].Get();
    if (!n || n->IsVideoAdRequested() || n->IsVideoAdLoaded() || FailedThisRound(*n)) continue;
    n->RequestVideoAd();
    return;
  }
  // Every network asked has failed: ask the top one again after a growing real-time wait, so one
  // bad spell of the network never ends the videos for the rest of the run.
  ScheduleRetry();
}

float ZorAdsManager::NextRetryDelay() const {
  const float delay = std::ldexp(1.0f, std::min(failedRounds, 30));
  return std::min(delay, std::max(1.0f, maxRetryDelaySeconds));
}

void ZorAdsManager::ScheduleRetry() {
  if (retryRoutine.IsRunning() || !Object().ActiveInHierarchy()) return;
  const float delay = NextRetryDelay();
  ++failedRounds;
  retryRoutine = StartRoutine(RetryAfter(delay));
}

TimedRoutine ZorAdsManager::RetryAfter(float seconds) {
  co_await WaitRealSeconds(seconds);
  // This wait is over: a load that fails at once may schedule the next one.
  retryRoutine = RoutineHandle();
  RequestTopPriorityVideoAd();
}

void ZorAdsManager::ShowVideoAd(RewardedVideoAction onComplete, RewardedVideoAction onNotAvailable) {
  // While a video plays (no answer of its show yet) a new show is refused: the one that plays
  // keeps its reward, and the new one is told no video is available.
  if (BasicAdNetwork* showing = showingNetwork.Get(); showing && showing->IsVideoAdShowing()) {
    ++showsRefused;
    GetWorld().log.Info("A rewarded video is playing: show refused");
    if (onNotAvailable) onNotAvailable();
    return;
  }
  rewardedVideoCompleteAction = std::move(onComplete);
  rewardedVideoNotAvailableAction = std::move(onNotAvailable);

  if (enableEditorTesting && developerMode) {
    RewardedVideoAction reward = std::exchange(rewardedVideoCompleteAction, {});
    if (reward) {
      ++rewardsPaid;
      reward();
    }
    return;
  }

  // An entry whose network no longer holds a video (its load went stale, it was shown through
  // another entry) is dropped, and the next one is tried.
  while (!videoAdQueue.empty()) {
    Ref<BasicAdNetwork> front = videoAdQueue.front();
    videoAdQueue.erase(videoAdQueue.begin());
    BasicAdNetwork* n = front.Get();
    if (!n || !n->IsVideoAdLoaded()) continue;
    showingNetwork = front;
    n->ShowVideoAd();
    RequestTopPriorityVideoAd();
    return;
  }

  RequestTopPriorityVideoAd();
  if (RewardedVideoAction notAvailable = rewardedVideoNotAvailableAction) notAvailable();
}

bool ZorAdsManager::IsVideoAdAvailable() const {
  return std::any_of(videoAdQueue.begin(), videoAdQueue.end(),
                     [](const Ref<BasicAdNetwork>& n) { return n.Get() && n->IsVideoAdLoaded(); });
}

void ZorAdsManager::VideoAdCompleted(BasicAdNetwork& network) {
  RequestTopPriorityVideoAd();
  // Only the network whose video this manager put on screen pays, and only once.
  BasicAdNetwork* shown = showingNetwork.Get();
  if (!shown || !shown->SameKind(network)) {
    GetWorld().log.Warning("Ad completion without a shown video: no reward");
    return;
  }
  showingNetwork.Reset();
  RewardedVideoAction reward = std::exchange(rewardedVideoCompleteAction, {});
  if (reward) {
    ++rewardsPaid;
    reward();
  }
}

}  // namespace rr
