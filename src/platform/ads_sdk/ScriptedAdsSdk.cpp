/*
 * Plays an SDK whose answers are set in advance. Each Load or Show is recorded, takes the next
 * answer from its script, or the default once the script is empty, and gives it before returning
 * unless the answer is to stay silent or be held. Held requests wait in lists until one of the
 * AnswerHeld or FinishHeld calls ends them.
 */
#include "platform/ads_sdk/ScriptedAdsSdk.h"

namespace rr {

// Runs the answer here or on a fresh thread. The join means it has finished on return either way,
// which is what lets callers pass lambdas that capture their locals by reference.
template <class F>
void ScriptedAdsSdk::Deliver(bool foreignThread, F&& f) {
  if (!foreignThread) {
    f();
    return;
  }
  std::thread other(std::forward<F>(f));
  other.join();
}

void ScriptedAdsSdk::Initialize(const AdsInitOptions& options, std::shared_ptr<AdsSdkListener> listener) {
  inits.push_back(options);
  lastListener = listener;
  if (initFails) listener->OnInitializationFailed(AdsInitializationError::InvalidArgument, "scripted failure");
  else listener->OnInitializationComplete();
}

void ScriptedAdsSdk::Load(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) {
  loads.push_back(placement);
  lastListener = listener;
  LoadAnswer answer = defaultLoad;
  if (!loadScript.empty()) {
    answer = loadScript.front();
    loadScript.pop_front();
  }
  // The request stays recorded, but its listener gets no answer, as with a load that runs into the
  // caller's timeout.
  if (answer.outcome == Outcome::Never) return;
  if (answer.outcome == Outcome::Held) {
    heldLoads.push_back({placement, std::move(listener)});
    return;
  }
  AnswerLoad({placement, std::move(listener)}, answer);
}

void ScriptedAdsSdk::AnswerLoad(const Held& load, const LoadAnswer& answer) {
  Deliver(answer.foreignThread, [&] {
    if (answer.outcome == Outcome::Fail) {
      load.listener->OnAdFailedToLoad(load.placement, answer.loadError, "scripted failure");
      return;
    }
    load.listener->OnAdLoaded(load.placement);
    // Repeats the same answer within one delivery, on the same thread.
    if (answer.outcome == Outcome::Twice) load.listener->OnAdLoaded(load.placement);
  });
}

void ScriptedAdsSdk::Show(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) {
  shows.push_back(placement);
  lastListener = listener;
  ShowAnswer answer = defaultShow;
  if (!showScript.empty()) {
    answer = showScript.front();
    showScript.pop_front();
  }
  AnswerShow({placement, std::move(listener)}, answer);
}

void ScriptedAdsSdk::AnswerShow(const Held& show, const ShowAnswer& answer) {
  // A held show has started but not ended. The start is given on the calling thread, whatever the
  // answer's thread setting says.
  if (answer.outcome == ShowOutcome::Held) {
    show.listener->OnShowStart(show.placement);
    heldShows.push_back(show);
    return;
  }
  Deliver(answer.foreignThread, [&] {
    if (answer.outcome == ShowOutcome::Fail) {
      show.listener->OnShowFailure(show.placement, answer.showError, "scripted failure");
      return;
    }
    show.listener->OnShowStart(show.placement);
    const auto state = answer.outcome == ShowOutcome::Skip      ? AdsShowCompletionState::Skipped
                       : answer.outcome == ShowOutcome::Unknown ? AdsShowCompletionState::Unknown
                                                                : AdsShowCompletionState::Completed;
    show.listener->OnShowComplete(show.placement, state);
    if (answer.outcome == ShowOutcome::CompleteTwice) show.listener->OnShowComplete(show.placement, state);
  });
}

// Answers the oldest held load; false when none is held. The error matters only when `fill` is
// false.
bool ScriptedAdsSdk::AnswerHeldLoad(bool fill, AdsLoadError error, bool foreignThread) {
  if (heldLoads.empty()) return false;
  Held load = std::move(heldLoads.front());
  heldLoads.pop_front();
  AnswerLoad(load, {fill ? Outcome::Fill : Outcome::Fail, error, foreignThread});
  return true;
}

bool ScriptedAdsSdk::FinishHeldShow(AdsShowCompletionState state, bool foreignThread) {
  if (heldShows.empty()) return false;
  Held show = std::move(heldShows.front());
  heldShows.pop_front();
  // Only the completion is sent, as the start was given when the show was held.
  Deliver(foreignThread, [&] { show.listener->OnShowComplete(show.placement, state); });
  return true;
}

// Ends any held show by its position, so shows can be answered out of order. With `keep` it stays
// in the list and can be answered again, giving a second end for the same show.
bool ScriptedAdsSdk::AnswerHeldShow(size_t index, AdsShowCompletionState state, bool failed, bool keep) {
  if (index >= heldShows.size()) return false;
  // Copied and erased before the listener is called, so a callback that changes the list does not
  // disturb this answer.
  Held show = heldShows[index];
  if (!keep) heldShows.erase(heldShows.begin() + static_cast<std::ptrdiff_t>(index));
  if (failed) show.listener->OnShowFailure(show.placement, AdsShowError::VideoPlayerError, "scripted failure");
  else show.listener->OnShowComplete(show.placement, state);
  return true;
}

// Sends an answer nobody asked for, to whichever listener was passed last, be it to Initialize,
// Load or Show. Before the first such call it does nothing.
void ScriptedAdsSdk::SendLoaded(const std::string& placement) {
  if (lastListener) lastListener->OnAdLoaded(placement);
}

void ScriptedAdsSdk::SendShowComplete(const std::string& placement, AdsShowCompletionState state) {
  if (lastListener) lastListener->OnShowComplete(placement, state);
}

}  // namespace rr
