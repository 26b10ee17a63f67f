// The line protocol drives a real headless game: a QA session from countdown to pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/DriveProtocol.h"
#include "app/Game.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"

namespace rr {
namespace {

using json = nlohmann::json;

class DriveSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // One save folder per test: CTest runs the tests of this fixture side by side.
    const std::string dir = std::string(RIGRUN_TEST_BINARY_DIR "/drive-session-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = options.drive = true;
    options.level = "easy:1";
    options.dataDir = dir;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    ASSERT_TRUE(game->StartLevel());
    protocol = std::make_unique<DriveProtocol>(game->GetWorld());
  }
  json Send(const json& line) { return json::parse(protocol->Handle(line.dump())); }

  std::unique_ptr<Game> game;
  std::unique_ptr<DriveProtocol> protocol;
};

TEST_F(DriveSession, ACountdownThenDrivingThenPauseReadBackThroughTheProtocol) {
  EXPECT_EQ(Send({{"cmd", "frames"}, {"count", 1}})["ok"], true);
  EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "HudStart");
  EXPECT_EQ(Send({{"cmd", "find"}, {"path", "Canvas/GameplayHUD"}})["active"], false);

  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  EXPECT_EQ(Send({{"cmd", "find"}, {"path", "Canvas/GameplayHUD"}})["active"], true);
  const json timer = Send({{"cmd", "text"}, {"path", "Canvas/GameplayHUD/Timer/Time"}});
  ASSERT_EQ(timer["ok"], true) << timer.dump();
  EXPECT_EQ(timer["text"].get<std::string>().size(), 8u) << "HH:MM:SS";

  Send({{"cmd", "drive"}, {"throttle", 1.0}});
  Send({{"cmd", "advance"}, {"seconds", 3.0}});
  EXPECT_GT(Send({{"cmd", "drive"}, {"throttle", 0.0}, {"brake", 1.0}})["kmh"].get<float>(), 10.0f);

  EXPECT_EQ(Send({{"cmd", "click"}, {"path", "Canvas/GameplayHUD/Pause"}})["clicked"], true);
  Send({{"cmd", "frames"}, {"count", 2}});
  EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "Pause");
  const json coins = Send({{"cmd", "store"}, {"key", "COINS"}, {"default", 500}});
  EXPECT_EQ(coins["exists"], false) << "nothing bought or won yet";
  EXPECT_EQ(coins["value"], 500);
}

TEST_F(DriveSession, BadLinesAnswerWithAReasonAndChangeNothing) {
  const struct {
    const char* line;
    const char* error;
  } rows[] = {
      {"not json", "not a JSON object"},
      {"[1,2]", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown cmd \"fly\""},
      {R"({"cmd":"click","path":"Nowhere/At/All"})", "no object at \"Nowhere/At/All\""},
      {R"({"cmd":"key","key":"F13"})", "unknown key \"F13\""},
      {R"({"cmd":"advance","seconds":-1})", "seconds must be within 0..3600"},
      {R"({"cmd":"store","key":"COINS","type":"blob"})", "type is int, float or string"},
      // Duplicates are refused rather than last-wins, at any depth.
      {R"({"cmd":"advance","seconds":1,"seconds":2})", "duplicate key \"seconds\""},
      {R"({"cmd":"drive","x":{"a":1,"a":2}})", "duplicate key \"a\""},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "nested deeper than 32"},
      // Numbers are range-checked before any conversion: 1e20 would wrap an int, 1e300 overflow a float.
      {R"({"cmd":"store","key":"COINS","default":1e20})", "default must be within -2147483648..2147483647"},
      {R"({"cmd":"store","key":"F","type":"float","default":1e300})",
       "default must be within -3.40282346638529e+38..3.40282346638529e+38"},
      {R"({"cmd":"drive","throttle":1e300})", "throttle must be within 0..1"},
      {R"({"cmd":"frames","count":2.5})", "count must be a whole number"},
      {R"({"cmd":"log","since":-1})", "since must be within 0..1000000000000000"},
      {R"({"cmd":"advance","seconds":1e999})", "not a JSON object"},
      {R"({"cmd":"advance","seconds":"4"})", "seconds must be within 0..3600"},
      {R"({"cmd":"key","key":"W","down":"yes"})", "\"down\" must be true or false"},
      {R"({"cmd":"store-set","key":"COINS","value":5,"type":"string"})", "\"value\" must be a string"},
      {R"({"cmd":"store-set","key":"COINS"})", "missing \"value\""},
      {R"({"cmd":"release"})", "pointer -1 is not down"},
      {R"({"cmd":"tap","x":5000,"y":10})", "x must be within 0..1920"},
      {R"({"cmd":"drag","x":10,"y":10,"by":[1e300,0]})", "by must be within -10000..10000"},
      {R"({"cmd":"tap","path":"Canvas/GameplayHUD/Pause"})", "\"Canvas/GameplayHUD/Pause\" is not on screen"},
      {R"({"cmd":"image","path":"Canvas"})", "no image there"},
      {R"({"cmd":"slider","path":"Canvas"})", "no slider there"},
      {R"({"cmd":"toggle","path":"Canvas"})", "no toggle there"},
  };
  const double before = game->GetWorld().time.realTime;
  for (const auto& row : rows) {
    const json answer = json::parse(protocol->Handle(row.line));
    EXPECT_EQ(answer["ok"], false) << row.line;
    EXPECT_EQ(answer["error"], row.error) << row.line;
  }
  EXPECT_EQ(game->GetWorld().time.realTime, before);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

TEST_F(DriveSession, LosingFocusPausesADrivingRunOnlyAndOnlyOnce) {
  Send({{"cmd", "frames"}, {"count", 1}});
  Game::PauseForLostFocus();  // during the countdown: nothing to pause
  Send({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "HudStart");

  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  Game::PauseForLostFocus();
  Game::PauseForLostFocus();  // a second loss while paused changes nothing
  Send({{"cmd", "frames"}, {"count", 1}});
  const json stack = Send({{"cmd", "screens"}})["stack"];
  EXPECT_EQ(stack.back(), "Pause");
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "Pause"), 1);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

TEST_F(DriveSession, ResumingAfterAPauseGivesTheTruckBackToTheDriver) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  ASSERT_EQ(Send({{"cmd", "click"}, {"path", "Canvas/GameplayHUD/Pause"}})["clicked"], true);
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  ASSERT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "Pause");
  ASSERT_EQ(Send({{"cmd", "click"}, {"path", "Canvas/Pause/Panel/Resume"}})["clicked"], true);
  Send({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "GameplayHUD");

  Send({{"cmd", "drive"}, {"throttle", 1.0}});
  Send({{"cmd", "advance"}, {"seconds", 3.0}});
  EXPECT_GT(Send({{"cmd", "drive"}, {"throttle", 1.0}})["kmh"].get<float>(), 10.0f) << "the truck moves again";
  const json roots = Send({{"cmd", "roots"}})["roots"];
  bool soundsOn = false;
  for (const auto& name : roots) {
    const json found = Send({{"cmd", "find"}, {"path", name.get<std::string>() + "/All Audio Sources"}});
    if (found["ok"] == true) soundsOn = found["active"];
  }
  EXPECT_TRUE(soundsOn) << "the truck's sounds are back";
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// One key pauses and resumes; P, Escape and the gamepad's Start are the same action.
TEST_F(DriveSession, ThePauseKeysTogglePause) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  ASSERT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "GameplayHUD");
  for (const char* key : {"P", "Escape", "P", "Escape"}) {
    SCOPED_TRACE(key);
    const std::string before = Send({{"cmd", "screens"}})["stack"].back();
    Send({{"cmd", "key"}, {"key", key}, {"down", true}});
    Send({{"cmd", "frames"}, {"count", 2}});
    Send({{"cmd", "key"}, {"key", key}, {"down", false}});
    Send({{"cmd", "frames"}, {"count", 2}});
    EXPECT_EQ(Send({{"cmd", "screens"}})["stack"].back(), before == "Pause" ? "GameplayHUD" : "Pause");
  }
}

}  // namespace
}  // namespace rr

// A whole stretch of play, as QA would drive it: the autopilot wins easy:1, the win screen pays,
// Next loads easy:2 behind the transition; that run fails by time-out, is revived for coins and
// finished.
namespace rr {
namespace {

using json = nlohmann::json;

// A longer session: helpers over the line protocol, and the autopilot of --autopilot.
class LevelFlow : public DriveSession {
 protected:
  json Send(const json& line) {
    const json answer = DriveSession::Send(line);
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
  Send({{"cmd", "store-set"}, {"key", "COINS"}, {"value", 2600}});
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
