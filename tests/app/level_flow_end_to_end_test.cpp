// A whole stretch of play through the line protocol, as QA would drive it: the autopilot wins
// easy:1, the win screen pays, Next loads easy:2 behind the transition; that run fails by time-out,
// is revived for coins and finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriveProtocol.h"
#include "app/Game.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "run/Autopilot.h"

namespace rr {
namespace {

using json = nlohmann::json;

class LevelFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = std::string(RIGRUN_TEST_BINARY_DIR "/level-flow-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = options.drive = true;
    options.level = "easy:1";
    options.dataDir = dir;
    options.seed = 5;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    ASSERT_TRUE(game->StartLevel());
    protocol = std::make_unique<DriveProtocol>(game->GetWorld());
  }
  json Send(const json& line) {
    const json answer = json::parse(protocol->Handle(line.dump()));
    EXPECT_EQ(answer["ok"], true) << line.dump() << " -> " << answer.dump();
    return answer;
  }
  std::string Top() { return Send({{"cmd", "screens"}})["stack"].back().get<std::string>(); }
  int Coins() { return Send({{"cmd", "store"}, {"key", "COINS"}, {"default", 500}})["value"].get<int>(); }
  bool Active(const std::string& path) { return Send({{"cmd", "find"}, {"path", path}})["active"].get<bool>(); }
  std::string Text(const std::string& path) { return Send({{"cmd", "text"}, {"path", path}})["text"].get<std::string>(); }
  void Click(const std::string& path) { EXPECT_EQ(Send({{"cmd", "click"}, {"path", path}})["clicked"], true) << path; }
  // The autopilot of --autopilot, on the scene now running.
  void Autopilot() { game->GetWorld().CreateObject("Autopilot").AddComponent<rr::Autopilot>(); }
  // Advances in steps of a second until the win screen is up (under the rating pop-up or not).
  bool AdvanceUntilWon(double limit) {
    for (double t = 0.0; t < limit; t += 1.0) {
      Send({{"cmd", "advance"}, {"seconds", 1.0}});
      if (Active("Canvas/Win")) return true;
    }
    return false;
  }

  std::unique_ptr<Game> game;
  std::unique_ptr<DriveProtocol> protocol;
};

TEST_F(LevelFlow, WinPayNextFailReviveFinish) {
  const int start = Coins();
  Autopilot();
  ASSERT_TRUE(AdvanceUntilWon(90.0)) << "the autopilot wins easy:1 in its time";
  // The first win ever brings the rating pop-up over the win screen.
  EXPECT_EQ(Top(), "RatingPopUp");
  Click("Canvas/RatingPopUp/Panel/NotNow");
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  const int paid = Coins();
  EXPECT_GT(paid, start) << "the win screen paid the reward";

  Click("Canvas/Win/Next");
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  EXPECT_TRUE(Active("SceneLoader/Road")) << "the transition covers the change";
  EXPECT_TRUE(Active("Canvas/Win")) << "the old scene until the 2 s are up";
  Send({{"cmd", "advance"}, {"seconds", 1.1}});
  EXPECT_EQ(Top(), "HudStart");
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_EQ(Text("Canvas/GameplayHUD/Level/Number"), "02");
  EXPECT_FALSE(Active("SceneLoader/Road")) << "the overlay has faded out";

  // Nobody drives: the clock runs out.
  Send({{"cmd", "advance"}, {"seconds", 232.0}});
  ASSERT_EQ(Top(), "Lose");
  EXPECT_EQ(Text("Canvas/Lose/Panel/Reason"), "Time's up");
  EXPECT_EQ(Text("Canvas/Lose/Panel/Time"), "00:00:00");

  // The player has saved up enough for a revive.
  game->GetWorld().GetService<KeyValueStore>()->SetInt("COINS", 2600);
  Click("Canvas/Lose/Continue");
  EXPECT_EQ(Top(), "Revive");
  EXPECT_EQ(Text("Canvas/Revive/Panel/ReviveCoins/Price"), "2000");
  Click("Canvas/Revive/Panel/ReviveCoins");
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_EQ(Coins(), 600);

  Autopilot();
  ASSERT_TRUE(AdvanceUntilWon(225.0)) << "the revived run is finished";
  EXPECT_EQ(Top(), "Win") << "no rating pop-up after a later win";
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  EXPECT_GT(Coins(), 600);
}

}  // namespace
}  // namespace rr
