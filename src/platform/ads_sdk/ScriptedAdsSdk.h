// An advertising SDK for tests that answers as the test says: each load and show takes the next
// scripted answer (or the default), delivered at once on the caller's thread, at once from a thread
// of its own, twice, never, or held until the test answers it. Every call is recorded.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"

namespace rr {

class ScriptedAdsSdk : public AdsSdk {
 public:
  enum class Outcome {
    Fill,       // loaded
    Fail,       // failed to load with `loadError`
    Twice,      // loaded, and the same answer again
    Never,      // no answer at all
    Held,       // kept; the test answers it with AnswerHeldLoad
  };
  struct LoadAnswer {
    Outcome outcome = Outcome::Fill;
    AdsLoadError loadError = AdsLoadError::NoFill;
    bool foreignThread = false;
  };
  enum class ShowOutcome {
    Complete,      // start, then completed
    Skip,          // start, then skipped
    Unknown,       // start, then the unknown state
    Fail,          // show failure with `showError`
    CompleteTwice, // start, completed, completed again
    Held,          // start only; the test ends it with FinishHeldShow
  };
  struct ShowAnswer {
    ShowOutcome outcome = ShowOutcome::Complete;
    AdsShowError showError = AdsShowError::VideoPlayerError;
    bool foreignThread = false;
  };

  // Answers taken in order; when none is left the defaults answer.
  std::deque<LoadAnswer> loadScript;
  std::deque<ShowAnswer> showScript;
  LoadAnswer defaultLoad;
  ShowAnswer defaultShow;
  bool initFails = false;

  void Initialize(const AdsInitOptions& options, std::shared_ptr<AdsSdkListener> listener) override;
  void Load(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) override;
  void Show(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) override;

  // Answers the oldest held load or ends the oldest held show; false when none is held.
  bool AnswerHeldLoad(bool fill, AdsLoadError error = AdsLoadError::NoFill, bool foreignThread = false);
  bool FinishHeldShow(AdsShowCompletionState state, bool foreignThread = false);
  // Answers the held show at `index` (0 the oldest) with `state`, or with a show failure when
  // `failed`; with `keep` the show stays held, so it can answer again (a duplicate, a late
  // answer). False when there is no such show.
  bool AnswerHeldShow(size_t index, AdsShowCompletionState state, bool failed = false, bool keep = false);
  size_t HeldLoads() const { return heldLoads.size(); }
  size_t HeldShows() const { return heldShows.size(); }
  // Out-of-order answers to the last listener seen, for a placement of the test's choosing.
  void SendLoaded(const std::string& placement);
  void SendShowComplete(const std::string& placement, AdsShowCompletionState state);

  // What was asked.
  std::vector<AdsInitOptions> inits;
  std::vector<std::string> loads;
  std::vector<std::string> shows;

 private:
  struct Held {
    std::string placement;
    std::shared_ptr<AdsSdkListener> listener;
  };
  template <class F>
  static void Deliver(bool foreignThread, F&& f);
  void AnswerLoad(const Held& load, const LoadAnswer& answer);
  void AnswerShow(const Held& show, const ShowAnswer& answer);

  std::deque<Held> heldLoads;
  std::deque<Held> heldShows;
  std::shared_ptr<AdsSdkListener> lastListener;
};

}  // namespace rr
