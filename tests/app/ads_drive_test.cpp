// Rewarded videos in a real headless game, driven line by line: the house SDK's promo plays on the
// game's clock over the level, a skip pays nothing, a video watched and closed pays once.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/DrivenGame.h"
#include "platform/core/World.h"

namespace rr {
namespace {

class AdsDrive : public DrivenGame {
 protected:
  void SetUp() override {
    AppOptions options;
    options.level = "easy:1";
    options.seed = 11;
    StartGame("ads-drive", options, false);
  }
  json WaitForVideo() {
    json s = Send({{"cmd", "ad-wait"}, {"until", "available"}, {"seconds", 120}});
    EXPECT_EQ(s["reached"], true) << s.dump();
    return s;
  }
};

TEST_F(AdsDrive, AVideoWatchedToTheEndAndClosedPaysOnceAndGivesTheGameBack) {
  const json start = WaitForVideo();
  EXPECT_EQ(start["adapter"]["placement"], "Rewarded_Android");
  EXPECT_EQ(start["manager"]["queue"].size(), 1u);
  Send({{"cmd", "advance"}, {"seconds", 4.5}});  // past the countdown: the level runs

  EXPECT_EQ(Send({{"cmd", "ad-show"}})["playing"], true);
  // Pause pressed during the promo does not reach the HUD; closing early is refused.
  Send({{"cmd", "key"}, {"key", "P"}});
  Send({{"cmd", "frames"}, {"count", 2}});
  Send({{"cmd", "key"}, {"key", "P"}, {"down", false}});
  EXPECT_EQ(Send({{"cmd", "ad-close"}})["ok"], false);
  json playing = Send({{"cmd", "ads"}});
  EXPECT_EQ(playing["timeScale"], 0.0);
  EXPECT_EQ(playing["player"]["playing"], true);

  const json end = Send({{"cmd", "ad-wait"}, {"until", "ended"}, {"seconds", 20}});
  EXPECT_EQ(end["player"]["ended"], true);
  EXPECT_EQ(end["qaRewards"], 0) << "no reward before the close";
  EXPECT_EQ(Send({{"cmd", "ad-close"}})["clicked"], true);
  Send({{"cmd", "frames"}, {"count", 2}});
  const json after = Send({{"cmd", "ads"}});
  EXPECT_EQ(after["qaRewards"], 1);
  EXPECT_EQ(after["manager"]["rewardsPaid"], 1);
  EXPECT_EQ(after["sdk"]["completed"], 1);
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "GameplayHUD") << "the pause key did not get through";
  const json log = Send({{"cmd", "log"}});
  int completed = 0;
  for (const auto& l : log["lines"]) completed += l == "Nova Ads Rewarded Ad Completed";
  EXPECT_EQ(completed, 1);
}

TEST_F(AdsDrive, ASkippedVideoPaysNothingAndTheNextOneLoads) {
  WaitForVideo();
  EXPECT_EQ(Send({{"cmd", "ad-show"}})["playing"], true);
  Send({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_EQ(Send({{"cmd", "ad-skip"}})["clicked"], true);
  EXPECT_EQ(Send({{"cmd", "ad-skip"}})["ok"], false) << "nothing left to skip";
  Send({{"cmd", "frames"}, {"count", 2}});  // the SDK's worker hears of the skip
  WaitForVideo();
  const json s = Send({{"cmd", "ads"}});
  EXPECT_EQ(s["qaRewards"], 0);
  EXPECT_EQ(s["sdk"]["skipped"], 1) << s.dump();
  EXPECT_EQ(s["manager"]["available"], true);
}

}  // namespace
}  // namespace rr
