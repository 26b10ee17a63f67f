// The house-ads SDK answers from its own thread, after its latency, with its fill rate and error
// kinds, and hands a loaded promo to the player; the callback queue brings every answer to the
// main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/PlatformSetup.h"
#include "platform/ads_sdk/AdsCallbackQueue.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "platform/ads_sdk/MainThreadListener.h"
#include "platform/core/World.h"

namespace rr {
namespace {

// Records every answer with the thread it came on.
class Recorder : public AdsSdkListener {
 public:
  // Held for every write to the containers below, since answers can come on the SDK's own thread
  // while the test thread reads the count.
  std::mutex mutex;
  std::vector<std::string> events;
  // Runs parallel to events: Add pushes to both under one lock, so the same index means the same
  // answer.
  std::vector<std::thread::id> threads;
  std::map<AdsLoadError, int> loadErrors;
  void Add(std::string e) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
  void OnInitializationComplete() override { Add("init"); }
  void OnInitializationFailed(AdsInitializationError e, const std::string&) override { Add("init-failed"); }
  void OnAdLoaded(const std::string& p) override { Add("loaded " + p); }
  void OnAdFailedToLoad(const std::string& p, AdsLoadError e, const std::string&) override {
    {
      // The inner block gives the mutex back before Add takes it again; std::mutex is not
      // recursive, so holding it across that call would deadlock.
      std::lock_guard lock(mutex);
      ++loadErrors[e];
    }
    Add("failed " + p);
  }
  void OnShowFailure(const std::string& p, AdsShowError e, const std::string&) override {
    Add("show-failed " + std::string(AdsErrorName(e)));
  }
  void OnShowStart(const std::string& p) override { Add("start"); }
  void OnShowComplete(const std::string& p, AdsShowCompletionState s) override {
    Add("complete " + std::string(AdsCompletionName(s)));
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return events.size();
  }
};

// Stands in for the player: it shows nothing and keeps the end callback, so the test decides when
// the promo ends and in which state.
class FakePresenter : public AdPresenter {
 public:
  std::function<void(AdsShowCompletionState)> end;
  std::string promo;
  bool Present(const HousePromo& p, std::function<void(AdsShowCompletionState)> e) override {
    // end is not cleared after it is called, so one presenter accepts a single promo and refuses
    // the ones after it.
    if (end) return false;
    promo = p.id;
    end = std::move(e);
    return true;
  }
};

// The tests' clock steps are chosen around these latencies: the initialisation is due after 0.1 s,
// a load somewhere between 0.5 and 1.0 s. fill is the share of loads that succeed, so 1.0 leaves
// no failure to chance.
HouseAdsConfig Config(float fill) {
  HouseAdsConfig c;
  c.fillRate = fill;
  c.minLatencySeconds = 0.5f;
  c.maxLatencySeconds = 1.0f;
  c.initLatencySeconds = 0.1f;
  c.promos = {{"a", "A", {"x"}, 6.0f}};
  return c;
}

// A world whose clock the test moves by hand, with the SDK already initialised. Answers go from
// the SDK to the listener, which passes them through the callback queue to the recorder.
struct SdkWorld {
  World world;
  std::shared_ptr<HouseAdsSdk> sdk;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<AdsSdkListener> listener;
  explicit SdkWorld(HouseAdsConfig config) {
    PlatformSetup::InstallHeadless(world);
    sdk = HouseAdsSdk::InstallOnWorldClock(world, std::move(config));
    listener = std::make_shared<MainThreadListener>(AdsCallbackQueue::Install(world), recorder);
    sdk->Initialize({"game"}, listener);
    // Passes the 0.1 s initialisation latency, so "init" is the first event in every test built on
    // this.
    world.AdvanceRealTime(0.2);
  }
};

TEST(HouseAdsSdk, AnswersAfterItsLatencyOnTheMainThreadThroughTheQueue) {
  SdkWorld w(Config(1.0f));
  w.sdk->Load("Rewarded_Android", w.listener);
  // Still short of the 0.5 s minimum. The next step brings the time since the load to 1.15 s, past
  // the 1.0 s maximum, so the answer is due whatever latency was drawn.
  w.world.AdvanceRealTime(0.45);
  EXPECT_EQ(w.recorder->Count(), 1u) << "only the initialisation so far";
  w.world.AdvanceRealTime(0.7);
  ASSERT_EQ(w.recorder->events, (std::vector<std::string>{"init", "loaded Rewarded_Android"}));
  for (auto id : w.recorder->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(HouseAdsSdk, TheWorkerAnswersFromItsOwnThread) {
  // Without the queue in between the answers arrive on the SDK's thread.
  World world;
  // Atomic because the SDK's thread reads the clock while the test sets it.
  std::atomic<double> now{0.0};
  HouseAdsSdk sdk(Config(1.0f), [&] { return now.load(); });
  auto recorder = std::make_shared<Recorder>();
  sdk.Initialize({"game"}, recorder);
  sdk.Load("p", recorder);
  now = 2.0;
  sdk.Wake();
  // Waits up to 5 s for the answers that are due; the recorder is read without its lock only after
  // this.
  ASSERT_TRUE(sdk.SettleDue(5.0));
  ASSERT_EQ(recorder->events.size(), 2u);
  for (auto id : recorder->threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(HouseAdsSdk, WithoutAWorkerTheFramesGiveTheAnswersAtTheirDueTime) {
  // A platform without threads (the browser): the SDK's frame hook answers on the main thread.
  World world;
  PlatformSetup::InstallHeadless(world);
  double now = 0.0;
  // The last argument turns the worker off. The clock can then be a plain double, as it is read on
  // the test's own thread.
  auto sdk = HouseAdsSdk::Install(world, Config(1.0f), [&] { return now; }, false);
  auto presenter = std::make_shared<FakePresenter>();
  sdk->SetPresenter(presenter);
  auto recorder = std::make_shared<Recorder>();
  sdk->Initialize({"game"}, recorder);
  sdk->Load("p", recorder);
  now = 0.4;  // the initialisation is due, the load (0.5 to 1.0 s) not yet
  EXPECT_TRUE(recorder->events.empty()) << "nothing before a frame";
  world.AdvanceFrames(1);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"init"}));
  now = 1.0;
  world.AdvanceFrames(1);
  sdk->Show("p", recorder);
  // Show has already called Present by now; otherwise end would be empty and calling it would
  // throw.
  presenter->end(AdsShowCompletionState::Completed);
  EXPECT_EQ(recorder->events.size(), 2u) << "the show's answers wait for the next frame";
  EXPECT_TRUE(sdk->SettleDue()) << "settles at once: there is no worker to wait for";
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"init", "loaded p", "start", "complete COMPLETED"}));
  for (auto id : recorder->threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(sdk->PendingJobs(), 0u);
}

TEST(HouseAdsSdk, FillsItsShareAndFailsTheRestWithTheConfiguredKinds) {
  HouseAdsConfig c = Config(0.5f);
  // The kinds are weighted 3 to 1: of about 1000 failures, some 750 should be NoFill and 250
  // InternalError.
  c.failureKinds = {{AdsLoadError::NoFill, 3.0f}, {AdsLoadError::InternalError, 1.0f}};
  c.minLatencySeconds = c.maxLatencySeconds = 0.0f;
  SdkWorld w(c);
  for (int i = 0; i < 2000; ++i) w.sdk->Load("p" + std::to_string(i), w.listener);
  w.world.AdvanceFrames(3);
  const auto stats = w.sdk->GetStats();
  EXPECT_EQ(stats.filled + stats.failed, 2000);
  // Half of 2000 loads, with a standard deviation of about 22, so a margin of 100 leaves chance
  // very little room.
  EXPECT_NEAR(stats.filled, 1000, 100);
  const int noFill = w.recorder->loadErrors[AdsLoadError::NoFill];
  const int internal = w.recorder->loadErrors[AdsLoadError::InternalError];
  EXPECT_EQ(noFill + internal, stats.failed);
  // One answer changing kind moves the difference by 4. With 1000 failures the margin is 166: 780
  // against 220 differs by 120 and passes, 800 against 200 differs by 200 and fails.
  EXPECT_NEAR(noFill, 3 * internal, stats.failed / 6);
}

TEST(HouseAdsSdk, ShowsOnlyALoadedPromoAndReportsHowThePlayerEndedIt) {
  SdkWorld w(Config(1.0f));
  auto presenter = std::make_shared<FakePresenter>();
  w.sdk->SetPresenter(presenter);
  w.sdk->Show("p", w.listener);  // nothing loaded
  w.sdk->Load("p", w.listener);
  w.world.AdvanceRealTime(1.1);
  w.sdk->Show("p", w.listener);
  w.sdk->Show("p", w.listener);  // its promo was taken by the first show
  w.world.AdvanceFrames(2);
  EXPECT_EQ(presenter->promo, "a");
  presenter->end(AdsShowCompletionState::Skipped);
  w.world.AdvanceFrames(2);
  EXPECT_EQ(w.recorder->events, (std::vector<std::string>{"init", "show-failed NOT_READY", "loaded p", "start",
                                                          "show-failed NOT_READY", "complete SKIPPED"}));
}

TEST(HouseAdsSdk, WithoutAPlayerOrWithTheGameIdMissingItFailsCleanly) {
  SdkWorld w(Config(1.0f));
  w.sdk->Load("p", w.listener);
  w.world.AdvanceRealTime(1.1);
  // The promo is loaded but no presenter was set, so the failure is the player's and not
  // NOT_READY.
  w.sdk->Show("p", w.listener);
  w.sdk->Initialize({""}, w.listener);
  w.world.AdvanceRealTime(0.2);
  EXPECT_EQ(w.recorder->events,
            (std::vector<std::string>{"init", "loaded p", "show-failed VIDEO_PLAYER_ERROR", "init-failed"}));
}

TEST(AdsCallbackQueue, DeliversWhatManyThreadsPostOnTheMainThreadInTheirOrder) {
  World world;
  auto queue = AdsCallbackQueue::Install(world);
  EXPECT_EQ(AdsCallbackQueue::Install(world), queue) << "one queue per world";
  std::vector<std::pair<int, int>> seen;
  // Neither seen nor this count needs a lock: the callbacks touch them only when the frame runs
  // them, after the posting threads are joined.
  int offMain = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i)
        queue->Post([&, t, i] {
          if (!queue->OnMainThread()) ++offMain;
          seen.emplace_back(t, i);
        });
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the frame";
  world.AdvanceFrames(1);
  ASSERT_EQ(seen.size(), 2000u);
  EXPECT_EQ(offMain, 0);
  // Order is checked for each thread by itself, as the four may interleave freely. Starting at -1
  // makes 0 the first index expected, and a lost or repeated one breaks the run.
  int last[4] = {-1, -1, -1, -1};
  for (auto [t, i] : seen) {
    EXPECT_EQ(i, last[t] + 1);
    last[t] = i;
  }
  // What a callback posts waits for the next frame.
  int later = 0;
  // The outer callback posts the inner one while the queue is being delivered; were new posts run
  // in the same frame, later would already be 1 after the first.
  queue->Post([&] { queue->Post([&] { ++later; }); });
  world.AdvanceFrames(1);
  EXPECT_EQ(later, 0);
  world.AdvanceFrames(1);
  EXPECT_EQ(later, 1);
}

TEST(MainThreadListener, DropsAnswersForAListenerThatIsGone) {
  World world;
  auto queue = AdsCallbackQueue::Install(world);
  auto recorder = std::make_shared<Recorder>();
  MainThreadListener proxy(queue, recorder);
  proxy.OnAdLoaded("p");
  // The answer is already queued when the test lets go of the recorder, so the frame meets a
  // listener that vanished between post and delivery.
  recorder.reset();
  world.AdvanceFrames(1);  // nothing to deliver to, and no crash
  EXPECT_EQ(queue->Pending(), 0u);
}

}  // namespace
}  // namespace rr
