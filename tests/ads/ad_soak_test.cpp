// Ten thousand presses of a watch button against the house SDK at a 50 % fill rate, the player
// skipping some videos and watching the rest, all on the manual clock: every completion the SDK
// reports pays exactly one reward, and the ready queue never holds more than the videos loaded.
#include <random>

#include "AdsFixture.h"
#include "ads/ZorAdsManager.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "ui/screens/AdPlayerOverlay.h"

namespace rr {
namespace {

TEST(AdSoak, TenThousandShowRequestsPayOneRewardPerCompletion) {
  World world;
  PlatformSetup::InstallHeadless(world);
  HouseAdsConfig config;
  config.fillRate = 0.5f;
  config.minLatencySeconds = 0.0f;
  config.maxLatencySeconds = 0.3f;
  config.neverAnswerRate = 0.01f;
  config.failureKinds = {{AdsLoadError::NoFill, 3.0f}, {AdsLoadError::InternalError, 1.0f}};
  config.initLatencySeconds = 0.0f;
  config.seed = 20261224;
  config.promos = {{"a", "A", {"one"}, 6.0f, "truck"}, {"b", "B", {"two", "three"}, 7.0f, "level"}};
  auto sdk = HouseAdsSdk::InstallOnWorldClock(world, config);

  AdPlayerOverlay& player = AdPlayerOverlay::Build(world);
  SceneObject& object = world.CreateObject("ZorAdsManager");
  auto& manager = object.AddComponent<ZorAdsManager>();
  auto& nova = object.AddComponent<ZorNovaAdsImplementation>();
  nova.ANDROIDID = "rigrun-android";
  manager.StartAdNetwork();
  world.AdvanceRealTime(1.5);

  std::mt19937 random(7);
  int rewards = 0, watched = 0, skipped = 0, pressesWithoutVideo = 0;
  size_t largestQueue = 0;
  for (int press = 0; press < 10000; ++press) {
    manager.ShowVideoAd([&] { ++rewards; });
    if (player.IsPlaying()) {
      if (random() % 2) {
        world.AdvanceFrames(1 + static_cast<int>(random() % 20), 0.1f);
        player.Button_SkipClicked();
        ++skipped;
      } else {
        while (!player.HasEnded()) world.AdvanceFrames(1, 0.1f);
        player.Button_CloseClicked();
        ++watched;
      }
    } else {
      ++pressesWithoutVideo;
    }
    world.AdvanceFrames(1 + static_cast<int>(random() % 4), 0.1f);
    const auto stats = sdk->GetStats();
    largestQueue = std::max(largestQueue, manager.ReadyQueue().size());
    // Never more waiting entries than videos loaded and not yet shown.
    ASSERT_LE(static_cast<int>(manager.ReadyQueue().size()), stats.filled - stats.shown) << "press " << press;
  }
  world.AdvanceFrames(5, 0.1f);
  const auto stats = sdk->GetStats();

  EXPECT_EQ(rewards, stats.completed);
  EXPECT_EQ(rewards, watched);
  EXPECT_EQ(stats.skipped, skipped);
  EXPECT_EQ(manager.RewardsPaid(), rewards);
  EXPECT_LE(largestQueue, 1u);
  // Both sides of the fill rate were met many times.
  EXPECT_GT(watched, 1000);
  EXPECT_GT(skipped, 1000);
  EXPECT_GT(pressesWithoutVideo, 1000);
  EXPECT_GT(stats.failed, 1000);
  EXPECT_EQ(world.time.timeScale, 1.0f);
  std::printf("presses 10000: watched %d, skipped %d, without a video %d; SDK loads %d, filled %d, failed %d, unanswered %d\n",
              watched, skipped, pressesWithoutVideo, stats.loadsAsked, stats.filled, stats.failed, stats.unanswered);
}

}  // namespace
}  // namespace rr
