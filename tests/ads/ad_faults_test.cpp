// Whatever the ad network does, a reward is paid exactly when a video was watched to the end, and
// the manager recovers: once the SDK fills again, a video is ready within the retry bound.
#include <functional>
#include <string>

#include "AdsFixture.h"

namespace rr {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;
using ShowOutcome = ScriptedAdsSdk::ShowOutcome;

struct Fault {
  const char* name;
  // Sets the SDK(s) up before start-up.
  std::function<void(AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk& second)> script;
  // What happens between start-up and recovery: usually one press of a watch button.
  std::function<void(AdsWorld&, ScriptedAdsSdk& top)> play;
  int networks;
  int rewards;       // paid while the fault acts
  int loadsRequested; // loads asked of all SDKs while the fault acts
};

void Press(AdsWorld& w, ScriptedAdsSdk&) { w.Watch(); }

const Fault kFaults[] = {
    {"NoFill", [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.defaultLoad = {Outcome::Fail, AdsLoadError::NoFill}; },
     Press, 1, 0, 2},
    {"ErrorOnLoad",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.defaultLoad = {Outcome::Fail, AdsLoadError::InternalError}; },
     Press, 1, 0, 2},
    {"LateLoad", [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.defaultLoad = {Outcome::Held}; },
     [](AdsWorld& w, ScriptedAdsSdk& top) {
       w.Watch();  // nothing loaded yet: no video, no second load while the first is under way
       w.world.AdvanceRealTime(10.0);
       top.AnswerHeldLoad(true);
       w.Frames();
       w.Watch();
     },
     1, 1, 2},
    {"LoadNeverAnswers", [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.defaultLoad = {Outcome::Never}; },
     [](AdsWorld& w, ScriptedAdsSdk&) {
       w.Watch();
       w.world.AdvanceRealTime(31.0);  // the timeout fails the load; the manager retries 1 s later
       w.Watch();
     },
     1, 0, 2},
    {"DuplicateCompletion",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.showScript.push_back({ShowOutcome::CompleteTwice}); },
     Press, 1, 1, 2},
    {"CompletionAfterSkip",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.showScript.push_back({ShowOutcome::Held}); },
     [](AdsWorld& w, ScriptedAdsSdk& top) {
       w.Watch();
       top.FinishHeldShow(AdsShowCompletionState::Skipped);
       w.Frames();
       top.SendShowComplete("Rewarded_Android", AdsShowCompletionState::Completed);
       w.Frames();
     },
     1, 0, 2},
    {"CompletionOfAPlacementNeverShown",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.loadScript.push_back({Outcome::Held}); },
     [](AdsWorld& w, ScriptedAdsSdk& top) {
       w.Watch();  // no video yet, but the reward callback is stored
       top.SendShowComplete("Rewarded_Android", AdsShowCompletionState::Completed);
       top.SendShowComplete("Rewarded_iOS", AdsShowCompletionState::Completed);
       w.Frames();
     },
     1, 0, 1},
    {"ShowFailure",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) {
       top.showScript.push_back({ShowOutcome::Fail, AdsShowError::VideoPlayerError});
     },
     Press, 1, 0, 2},
    {"SkippedShow", [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.showScript.push_back({ShowOutcome::Skip}); },
     Press, 1, 0, 2},
    {"CallbacksFromAForeignThread",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) {
       top.defaultLoad.foreignThread = true;
       top.defaultShow.foreignThread = true;
     },
     Press, 1, 1, 2},
    {"TwoNetworksTopFailing",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk&) { top.defaultLoad = {Outcome::Fail, AdsLoadError::NoFill}; },
     Press, 2, 1, 6},
    {"ThreeNetworksTopTwoFailing",
     [](AdsWorld&, ScriptedAdsSdk& top, ScriptedAdsSdk& second) {
       top.defaultLoad = {Outcome::Fail, AdsLoadError::NoFill};
       second.defaultLoad = {Outcome::Fail, AdsLoadError::InternalError, true};
     },
     Press, 3, 1, 8},
};

class AdFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(AdFaults, PayOnlyForWatchedVideosAndRecover) {
  const Fault& f = GetParam();
  AdsWorld w;
  auto second = std::make_shared<ScriptedAdsSdk>();
  auto third = std::make_shared<ScriptedAdsSdk>();
  if (f.networks > 1) {
    std::vector<BasicAdNetwork*> list{w.nova, &w.Network<SecondAdNetwork>(second)};
    if (f.networks > 2) list.push_back(&w.Network<ThirdAdNetwork>(third));
    w.manager->SetPrioritizedNetworks(list);
  }
  if (f.script) f.script(w, *w.sdk, *second);
  w.Start();
  f.play(w, *w.sdk);

  const auto loads = [&] { return w.sdk->loads.size() + second->loads.size() + third->loads.size(); };
  EXPECT_EQ(w.rewards, f.rewards);
  EXPECT_EQ(static_cast<int>(loads()), f.loadsRequested);

  // The network fills again: a video is ready within the longest retry wait (plus a timed-out load).
  for (auto* s : {w.sdk.get(), second.get(), third.get()}) {
    s->defaultLoad = {};
    s->loadScript.clear();
    s->showScript.clear();
    while (s->AnswerHeldLoad(true)) {
    }
  }
  const double bound = w.world.time.realTime + w.manager->maxRetryDelaySeconds + w.nova->loadTimeoutSeconds + 1.0;
  while (!w.manager->IsVideoAdAvailable() && w.world.time.realTime < bound) w.world.AdvanceRealTime(0.25);
  ASSERT_TRUE(w.manager->IsVideoAdAvailable()) << "stuck after " << f.name;

  // And a video watched to the end pays exactly once more.
  w.Watch();
  EXPECT_EQ(w.rewards, f.rewards + 1);
  w.Frames(10);
  EXPECT_EQ(w.rewards, f.rewards + 1);
  EXPECT_EQ(w.rewardsOffMain, 0);
  EXPECT_EQ(w.manager->RewardsPaid(), w.rewards);
}

INSTANTIATE_TEST_SUITE_P(Table, AdFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
