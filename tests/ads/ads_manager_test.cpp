// The manager on its own, over networks whose state the test sets: priority, ready queue,
// waterfall, retries, callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/BasicAdNetwork.h"
#include "ads/ZorAdsManager.h"
#include "platform/PlatformSetup.h"
#include "platform/core/World.h"

namespace rr {
namespace {

// A network that answers only when told to. The tests set its flags directly and call Load or Fail
// to report to the manager, so each step of a scenario happens at a chosen moment.
class Fake : public BasicAdNetwork {
 public:
  bool requested = false, loaded = false;
  int requests = 0, shows = 0, inits = 0;
  void InitializeAdNetwork() override { ++inits; }
  void RequestVideoAd() override {
    ++requests;
    requested = true;
  }
  void ShowVideoAd() override {
    ++shows;
    // Showing uses up the video and leaves the network idle, so the manager can request the next
    // one.
    requested = loaded = false;
  }
  bool IsVideoAdRequested() override { return requested; }
  bool IsVideoAdLoaded() override { return loaded; }
  void Load(ZorAdsManager& m) {
    // The flags change before the report, so the manager already sees an idle network with a video
    // while it handles the success.
    requested = false;
    loaded = true;
    m.VideoAdLoadSuccess(*this);
  }
  // As the game's adapter does: reported while still under way, idle afterwards.
  void Fail(ZorAdsManager& m) {
    m.VideoAdLoadFailed(*this);
    requested = false;
  }
};
// The number makes each network a class of its own, which matters because StartAdNetwork starts
// one network of each kind.
template <int>
class FakeOf : public Fake {};

// The manager with up to three networks in order of priority. The references are bound in
// declaration order, so `world` has to come before `object`, and `object` before the components
// added to it.
struct ManagerWorld {
  World world;
  SceneObject& object;
  ZorAdsManager& manager;
  Fake& a;  // top
  Fake& b;
  Fake& c;
  int paid = 0;
  explicit ManagerWorld(int networks = 3)
      : object(Init(world)), manager(object.AddComponent<ZorAdsManager>()), a(object.AddComponent<FakeOf<0>>()),
        b(object.AddComponent<FakeOf<1>>()), c(object.AddComponent<FakeOf<2>>()) {
    std::vector<BasicAdNetwork*> list{&a, &b, &c};
    // Cuts the list down to the first `networks` entries. The value must not exceed 3, as a larger
    // one would append null pointers. Networks left out stay on the object but are not in the
    // manager's list.
    list.resize(networks);
    manager.SetPrioritizedNetworks(list);
  }
  // Static, because it runs in the initializer list before the other members exist; it installs
  // the platform before the first object is created.
  static SceneObject& Init(World& w) {
    PlatformSetup::InstallHeadless(w);
    return w.CreateObject("ZorAdsManager");
  }
  // Different amounts let a test tell which of several callbacks was paid.
  ZorAdsManager::RewardedVideoAction Pay(int amount = 1) {
    return [this, amount] { paid += amount; };
  }
};

TEST(AdsManager, StartsEachKindOnceAndAsksTheTopAfterOneRealSecondAtTimeScaleZero) {
  ManagerWorld w;
  FakeOf<0>& again = w.object.AddComponent<FakeOf<0>>();  // one more of the top's kind
  w.world.time.timeScale = 0.0f;
  w.manager.StartAdNetwork();
  // Four networks but three kinds: either `a` or `again` is started, not both.
  EXPECT_EQ(w.a.inits + w.b.inits + w.c.inits + again.inits, 3);
  w.world.AdvanceRealTime(0.9);
  EXPECT_EQ(w.a.requests, 0);
  // 0.9 + 0.2 = 1.1 s, past the one-second wait, which therefore has to run on real time while the
  // time scale is 0.
  w.world.AdvanceRealTime(0.2);
  EXPECT_EQ(w.a.requests, 1);
  EXPECT_EQ(w.b.requests + w.c.requests, 0);
}

TEST(AdsManager, TheTopNetworksVideosComeFirstNewestFirstThenTheOthersInLoadOrder) {
  ManagerWorld w;
  w.c.Load(w.manager);  // a lower network loads while the top is idle: queued, and the top is asked
  EXPECT_EQ(w.a.requests, 1);
  w.b.Load(w.manager);
  w.a.Load(w.manager);
  w.a.loaded = false;  // the top loads again (two videos of one network)
  w.a.Load(w.manager);
  // The queue grows as c, then c b, then a c b, then a a c b: the top's videos go in at the front,
  // the others at the back.
  const std::vector<Fake*> expected{&w.a, &w.a, &w.c, &w.b};
  ASSERT_EQ(w.manager.ReadyQueue().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(w.manager.ReadyQueue()[i].Get(), expected[i]) << i;
  EXPECT_TRUE(w.manager.IsVideoAdAvailable());
}

struct WaterfallCase {
  const char* name;
  int networks;
  int failing;               // index of the network that fails
  std::vector<bool> busy;    // requested before the failure
  int expectedAsked;         // index asked next, -1 for none
};

class Waterfall : public ::testing::TestWithParam<WaterfallCase> {};

TEST_P(Waterfall, AsksTheNextIdleNetworkWithoutASecondWrap) {
  const WaterfallCase& t = GetParam();
  ManagerWorld w(t.networks);
  Fake* nets[] = {&w.a, &w.b, &w.c};
  for (int i = 0; i < t.networks; ++i) nets[i]->requested = t.busy[i];
  // The failing network has to look under way, as it would when a real load fails; Fail clears the
  // flag after the report.
  nets[t.failing]->requested = true;
  int before[3];
  // Counts are compared as differences, so requests made before the failure do not matter.
  for (int i = 0; i < 3; ++i) before[i] = nets[i]->requests;
  nets[t.failing]->Fail(w.manager);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nets[i]->requests - before[i], i == t.expectedAsked ? 1 : 0) << "network " << i;
  // A retry is due exactly when the scan found no network to ask, even if others are still busy
  // loading.
  EXPECT_EQ(w.manager.RetryPending(), t.expectedAsked < 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Waterfall,
                         ::testing::Values(WaterfallCase{"TopFailsNextAsked", 3, 0, {false, false, false}, 1},
                                           WaterfallCase{"BusyOneSkipped", 3, 0, {false, true, false}, 2},
                                           WaterfallCase{"LastFailsScanRestartsAtTop", 3, 2, {false, false, false}, 0},
                                           WaterfallCase{"LastFailsTopBusy", 3, 2, {true, false, false}, 1},
                                           WaterfallCase{"NoSecondWrap", 3, 0, {false, true, true}, -1},
                                           WaterfallCase{"OnlyNetworkFails", 1, 0, {false}, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AdsManager, NetworksThatFailedThisRoundAreNotAskedAgainUntilTheRetry) {
  ManagerWorld w(2);
  w.manager.RequestTopPriorityVideoAd();
  w.a.Fail(w.manager);  // -> b
  ASSERT_EQ(w.b.requests, 1);
  w.b.Fail(w.manager);  // wraps to a, which failed this round: nothing, a retry waits
  EXPECT_EQ(w.a.requests, 1);
  EXPECT_TRUE(w.manager.RetryPending());
  // The first retry waits 1 s and opens a new round, in which the top may be asked again despite
  // its earlier failure.
  w.world.AdvanceRealTime(1.05);
  EXPECT_EQ(w.a.requests, 2);
}

TEST(AdsManager, RetriesWaitOneTwoFourUpToSixtyFourSecondsAndResetAfterALoad) {
  ManagerWorld w(1);
  w.manager.RequestTopPriorityVideoAd();
  std::vector<double> waits;
  double failedAt = 0.0;
  // Nine failures in a row: the wait doubles from 1 s to 64 s over the first seven, and the last
  // two show that it stays there.
  for (int i = 0; i < 9; ++i) {
    const int asked = w.a.requests;
    failedAt = w.world.time.realTime;
    w.a.Fail(w.manager);
    while (w.a.requests == asked && w.world.time.realTime < failedAt + 200.0) w.world.AdvanceRealTime(0.25, 0.05f);
    // Time moves in steps of 0.25 s, so the measured wait can overshoot a little; rounding brings
    // it back to whole seconds.
    waits.push_back(std::round(w.world.time.realTime - failedAt));
  }
  EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 64, 64, 64}));
  w.a.Load(w.manager);
  EXPECT_EQ(w.manager.FailedRounds(), 0);
  w.manager.ShowVideoAd(nullptr);  // shown: the top is asked again at once
  const int asked = w.a.requests;
  // Had the load not reset the count, this failure would wait 64 s and the check after 1.05 s
  // would fail.
  w.a.Fail(w.manager);
  w.world.AdvanceRealTime(1.05);
  EXPECT_EQ(w.a.requests, asked + 1);
}

TEST(AdsManager, AnEmptyListNeverRequestsAndRunsTheNotAvailableCallback) {
  World world;
  PlatformSetup::InstallHeadless(world);
  auto& manager = world.CreateObject("ZorAdsManager").AddComponent<ZorAdsManager>();
  manager.StartAdNetwork();  // no adapter on the object: an empty list
  world.AdvanceRealTime(2.0);
  int notAvailable = 0, paid = 0;
  // No frame passes before the checks, so the not-available callback has to run inside
  // ShowVideoAd.
  manager.ShowVideoAd([&] { ++paid; }, [&] { ++notAvailable; });
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(manager.IsVideoAdAvailable());
}

TEST(AdsManager, ASecondShowRequestReplacesTheRewardAndOnlyItIsPaid) {
  ManagerWorld w;
  w.a.Load(w.manager);
  w.manager.ShowVideoAd(w.Pay(1));
  w.manager.ShowVideoAd(w.Pay(100));  // no video left: the callbacks are replaced anyway
  // Network a is still the one shown, since the second request found no video; its completion pays
  // the newer callback, giving 100 and not 1 or 101.
  w.manager.VideoAdCompleted(w.a);
  EXPECT_EQ(w.paid, 100);
  w.manager.VideoAdCompleted(w.a);  // the callback ran once and was cleared
  EXPECT_EQ(w.paid, 100);
}

TEST(AdsManager, ACompletionWithoutAShownVideoOnlyAsksTheTopAgain) {
  ManagerWorld w;
  w.manager.ShowVideoAd(w.Pay());  // nothing ready: the top is asked
  // Makes the network idle again; the completion can then lead to the second request counted
  // below.
  w.a.requested = false;
  w.manager.VideoAdCompleted(w.a);
  EXPECT_EQ(w.paid, 0);
  EXPECT_EQ(w.a.requests, 2);
  // A completion from another network than the one shown pays nothing either.
  w.b.Load(w.manager);
  w.manager.ShowVideoAd(w.Pay());
  EXPECT_EQ(w.b.shows, 1);
  // The wrong network's completion must also leave the stored callback in place, because b's
  // completion pays it right after.
  w.manager.VideoAdCompleted(w.c);
  EXPECT_EQ(w.paid, 0);
  w.manager.VideoAdCompleted(w.b);
  EXPECT_EQ(w.paid, 1);
}

TEST(AdsManager, AQueueEntryWhoseNetworkLostItsVideoIsDroppedAndTheNextShown) {
  ManagerWorld w;
  w.b.Load(w.manager);
  w.c.Load(w.manager);
  // The flag is cleared without telling the manager, so b's outdated entry stays at the front of
  // the queue, ahead of c's.
  w.b.loaded = false;  // b's video went away after it was queued
  EXPECT_TRUE(w.manager.IsVideoAdAvailable());
  w.manager.ShowVideoAd(w.Pay());
  EXPECT_EQ(w.b.shows, 0);
  EXPECT_EQ(w.c.shows, 1);
  EXPECT_TRUE(w.manager.ReadyQueue().empty());
  w.c.loaded = true;
  w.manager.VideoAdLoadSuccess(w.c);
  w.c.loaded = false;
  EXPECT_FALSE(w.manager.IsVideoAdAvailable()) << "an entry without a video is not offered";
}

TEST(AdsManager, EditorTestingPaysWithoutAVideoOnlyInDeveloperMode) {
  struct Row {
    bool editorTesting, developer;
    int paidAtOnce;
  };
  for (const Row r : {Row{false, false, 0}, Row{true, false, 0}, Row{false, true, 0}, Row{true, true, 1}}) {
    ManagerWorld w;
    w.manager.enableEditorTesting = r.editorTesting;
    ZorAdsManager::developerMode = r.developer;
    w.manager.ShowVideoAd(w.Pay());
    // The switch is static and outlives this world, so it is put back before the checks and does
    // not leak into later tests.
    ZorAdsManager::developerMode = false;
    EXPECT_EQ(w.paid, r.paidAtOnce) << r.editorTesting << r.developer;
    // Paying at once replaces the video, so no network is asked; in the other rows nothing is
    // ready and the top gets a request.
    EXPECT_EQ(w.a.requests, r.paidAtOnce ? 0 : 1);
  }
}

TEST(AdsManager, TheFirstManagerStaysAndSurvivesASecondDestroysItsObject) {
  World world;
  PlatformSetup::InstallHeadless(world);
  auto& first = world.CreateObject("ZorAdsManager").AddComponent<ZorAdsManager>();
  SceneObject& other = world.CreateObject("ZorAdsManager");
  // A Ref turns false once its object is gone, while the plain reference `other` must not be used
  // after the flush.
  Ref<SceneObject> otherRef(other);
  other.AddComponent<ZorAdsManager>();
  world.FlushDestroys();
  EXPECT_EQ(ZorAdsManager::Instance.Get(), &first);
  EXPECT_TRUE(first.Object().SurvivesSceneLoads());
  EXPECT_FALSE(otherRef) << "the duplicate's object is gone";
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A network whose loads fail before RequestVideoAd returns (no SDK behind it).
class FailsAtOnce : public Fake {
 public:
  ZorAdsManager* manager = nullptr;
  void RequestVideoAd() override {
    // Counts the request and marks it under way first; the failure then reaches the manager while
    // it is still inside its own request call.
    Fake::RequestVideoAd();
    Fail(*manager);
  }
};

TEST(AdsManager, RetriesGoOnWhenALoadFailsBeforeItsRequestReturns) {
  World world;
  PlatformSetup::InstallHeadless(world);
  SceneObject& object = world.CreateObject("ZorAdsManager");
  auto& manager = object.AddComponent<ZorAdsManager>();
  auto& net = object.AddComponent<FailsAtOnce>();
  net.manager = &manager;
  manager.StartAdNetwork();
  // The start-up wait of 1 s and the retry waits of 1, 2 and 4 s put the requests at 1, 2, 4 and 8
  // s. The extra 0.5 s passes the fourth, whose failure leaves the next retry pending.
  world.AdvanceRealTime(1.0 + 1 + 2 + 4 + 0.5, 0.05f);
  EXPECT_EQ(net.requests, 4);
  EXPECT_TRUE(manager.RetryPending());
}

}  // namespace
}  // namespace rr
