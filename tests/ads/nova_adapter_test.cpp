// The ad network adapter over the scriptable SDK: identifiers by platform, its log lines, its
// state, the load timeout and the delivery of answers on the main thread.
#include <string>

#include "AdsFixture.h"
#include "platform/application/Application.h"

namespace rr {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;
using ShowOutcome = ScriptedAdsSdk::ShowOutcome;

// One row of the table: the platform reported by the Application service, then the game id and
// placement that the SDK must be given on it.
struct PlatformCase {
  PlatformKind platform;
  const char* gameId;
  const char* placement;
};

class NovaPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(NovaPlatform, UsesThePlatformsIdentifiersAndOnlyItsPlacementCompletes) {
  const PlatformCase& c = GetParam();
  AdsWorld w;
  // The platform has to be set before Start, because the initialization and first load checked
  // below have both happened by the time Start returns.
  w.world.GetService<Application>()->platform = c.platform;
  // A held show stays unanswered until FinishHeldShow, so the completion of the wrong placement
  // can be sent while the right one is still playing.
  w.sdk->showScript.push_back({ShowOutcome::Held});
  w.Start();
  ASSERT_EQ(w.sdk->inits.size(), 1u);
  EXPECT_EQ(w.sdk->inits[0].gameId, c.gameId);
  EXPECT_TRUE(w.sdk->inits[0].perPlacementLoading);
  ASSERT_EQ(w.sdk->loads.size(), 1u);
  EXPECT_EQ(w.sdk->loads[0], c.placement);
  w.Watch();
  // The other platform's placement: the iPhone row gets Rewarded_Android, the Android and Desktop
  // rows get Rewarded_iOS.
  const std::string other = std::string(c.placement) == "Rewarded_iOS" ? "Rewarded_Android" : "Rewarded_iOS";
  w.sdk->SendShowComplete(other, AdsShowCompletionState::Completed);
  w.Frames();
  // Checked before the real completion, since a reward paid for the wrong placement and none for
  // the right one would also leave a total of 1.
  EXPECT_EQ(w.rewards, 0);
  w.sdk->FinishHeldShow(AdsShowCompletionState::Completed);
  w.Frames();
  EXPECT_EQ(w.rewards, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NovaPlatform,
                         ::testing::Values(PlatformCase{PlatformKind::IPhone, "rigrun-ios", "Rewarded_iOS"},
                                           PlatformCase{PlatformKind::Android, "rigrun-android", "Rewarded_Android"},
                                           PlatformCase{PlatformKind::Desktop, "rigrun-android", "Rewarded_Android"}));

TEST(NovaAdapter, WritesOneLogLinePerAnswerWordForWord) {
  AdsWorld w;
  // Scripted outcomes are used up in order and later calls take the default: load 1 fails and the
  // following ones fill, show 1 fails and show 2 completes.
  w.sdk->loadScript.push_back({Outcome::Fail, AdsLoadError::NoFill});
  w.sdk->showScript.push_back({ShowOutcome::Fail, AdsShowError::NotReady});
  w.sdk->showScript.push_back({ShowOutcome::Complete});
  w.Start();                   // init complete, load 1 fails
  w.world.AdvanceRealTime(1.1);  // the retry loads
  w.Watch();                   // show fails
  // Called on the adapter directly, as the scripted initialization has already succeeded. The
  // adapter logs the failure and the second Watch still shows a video.
  w.nova->OnInitializationFailed(AdsInitializationError::InternalError, "offline");
  w.Frames();
  w.world.AdvanceRealTime(0.2);
  w.Watch();  // shown and completed
  // The order is part of the check. In each Watch the "Loading Ad" line comes before the show's
  // own answer, because the next load is requested before that answer is delivered.
  const std::vector<std::string> expected{
      "Nova Ads initialization complete.",
      "Loading Ad: Rewarded_Android",
      "Error loading Ad Unit: Rewarded_Android - NO_FILL - scripted failure",
      "Loading Ad: Rewarded_Android",
      "Ad Loaded: Rewarded_Android",
      "Loading Ad: Rewarded_Android",
      "Error showing Ad Unit Rewarded_Android: NOT_READY - scripted failure",
      "Ad Loaded: Rewarded_Android",
      "Nova Ads Initialization Failed: INTERNAL_ERROR - offline",
      "Loading Ad: Rewarded_Android",
      "Nova Ads Rewarded Ad Completed",
      "Ad Loaded: Rewarded_Android",
  };
  std::vector<std::string> lines;
  for (const auto& l : w.world.log.Lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, expected);
  // The failed first show pays nothing, so the single reward belongs to the second one.
  EXPECT_EQ(w.rewards, 1);
}

TEST(NovaAdapter, AskingTwiceBeforeTheAnswerLoadsOnce) {
  AdsWorld w;
  // Holding the answer keeps the first request open, so the second one meets a load that is still
  // under way.
  w.sdk->defaultLoad = {Outcome::Held};
  w.nova->InitializeAdNetwork();
  w.nova->RequestVideoAd();
  w.nova->RequestVideoAd();
  EXPECT_EQ(w.sdk->loads.size(), 1u);
  EXPECT_TRUE(w.nova->IsVideoAdRequested());
}

TEST(NovaAdapter, AFailedLoadIsReportedWhileUnderWayThenTheAdapterIsIdle) {
  AdsWorld w;
  // Failure is the default here, not a single scripted answer, so an immediate second attempt
  // would fail too and show up in the load count.
  w.sdk->defaultLoad = {Outcome::Fail, AdsLoadError::InternalError};
  w.Start();
  EXPECT_FALSE(w.nova->IsVideoAdRequested());
  EXPECT_FALSE(w.nova->IsVideoAdLoaded());
  EXPECT_FALSE(w.manager->IsVideoAdAvailable());
  EXPECT_EQ(w.sdk->loads.size(), 1u) << "the waterfall did not pick the failing network again";
  // The next attempt is left to the manager's delayed retry.
  EXPECT_TRUE(w.manager->RetryPending());
}

TEST(NovaAdapter, ALoadWithoutAnswerTimesOutAfterThirtyRealSecondsAndALateAnswerCountsOnce) {
  AdsWorld w;
  w.sdk->loadScript.push_back({Outcome::Held});
  w.sdk->defaultLoad = {Outcome::Held};
  // With game time stopped, only real time can bring the timeout about.
  w.world.time.timeScale = 0.0f;
  w.Start();
  // Stops short of the limit to show that the timeout does not fire early; the 2 s that follow
  // complete the 30.
  w.world.AdvanceRealTime(28.0);
  EXPECT_TRUE(w.nova->LoadPending());
  w.world.AdvanceRealTime(2.0);
  EXPECT_TRUE(w.world.log.Contains("Error loading Ad Unit: Rewarded_Android - TIMEOUT - no answer within 30 s"));
  EXPECT_FALSE(w.nova->IsVideoAdRequested());
  EXPECT_EQ(w.manager->FailedRounds(), 1);
  // The first load's failure arrives late: it is logged, not reported a second time.
  w.sdk->AnswerHeldLoad(false, AdsLoadError::NoFill);
  w.Frames();
  EXPECT_EQ(w.manager->FailedRounds(), 1);
  // The retry's load fills.
  w.world.AdvanceRealTime(1.1);
  // Makes sure the retry's load was sent before it is answered. The first held load has already
  // been used up by the late failure, so the next answer goes to load 2.
  ASSERT_EQ(w.sdk->loads.size(), 2u);
  w.sdk->AnswerHeldLoad(true);
  w.Frames();
  EXPECT_TRUE(w.manager->IsVideoAdAvailable());
}

TEST(NovaAdapter, ALoadOfAnotherPlacementOnlyLogs) {
  AdsWorld w;
  w.sdk->defaultLoad = {Outcome::Held};
  w.Start();
  w.sdk->SendLoaded("Interstitial_Android");
  w.Frames();
  EXPECT_TRUE(w.world.log.Contains("Ad Loaded: Interstitial_Android"));
  EXPECT_FALSE(w.nova->IsVideoAdLoaded());
  // The adapter's own load is still held, and the foreign answer must not end it.
  EXPECT_TRUE(w.nova->IsVideoAdRequested());
  EXPECT_TRUE(w.manager->ReadyQueue().empty());
}

TEST(NovaAdapter, AVideoLoadedWhileTheLastOnePlayedIsKeptAfterItCompletes) {
  AdsWorld w;
  w.sdk->showScript.push_back({ShowOutcome::Held});
  w.Start();
  w.Watch();  // shown; the next load starts and fills while the video plays
  // Without a video already loaded at this point, the completion would have nothing to discard by
  // mistake and the checks below would prove little.
  ASSERT_TRUE(w.nova->IsVideoAdLoaded());
  w.sdk->FinishHeldShow(AdsShowCompletionState::Completed);
  w.Frames();
  EXPECT_EQ(w.rewards, 1);
  EXPECT_TRUE(w.nova->IsVideoAdLoaded());
  EXPECT_TRUE(w.manager->IsVideoAdAvailable());
  // One load came from Start and one from the show; the completion adds no third, because the
  // loaded video is kept.
  EXPECT_EQ(w.sdk->loads.size(), 2u);
}

TEST(NovaAdapter, AnswersFromAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
  AdsWorld w;
  w.sdk->defaultLoad = {Outcome::Held};
  w.Start();
  w.sdk->AnswerHeldLoad(true, AdsLoadError::NoFill, /*foreignThread=*/true);
  // Checked before any frame runs, while the answer can only be waiting for the main thread.
  EXPECT_FALSE(w.nova->IsVideoAdLoaded()) << "nothing of the adapter ran on the SDK's thread";
  w.Frames(1);
  EXPECT_TRUE(w.nova->IsVideoAdLoaded());
  EXPECT_TRUE(w.manager->IsVideoAdAvailable());
}

}  // namespace
}  // namespace rr
