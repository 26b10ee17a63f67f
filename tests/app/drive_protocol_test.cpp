// The line protocol drives a real headless game: a QA session from countdown to pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "SourceDir.h"
#include "app/CalendarDriveCommand.h"
#include "app/DriveProtocol.h"
#include "app/DrivenGame.h"
#include "app/Game.h"
#include "platform/PlatformSetup.h"
#include "platform/camera/MoveCamera.h"
#include "platform/application/Application.h"
#include "platform/render/Camera.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"
#include "ui/framework/HoldButton.h"

namespace rr {
namespace {

using json = nlohmann::json;

class DriveSession : public DrivenGame {
 protected:
  void SetUp() override {
    AppOptions options;
    options.level = "easy:1";
    StartGame("drive-session", options, true);
  }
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
      {R"({"cmd":"frames"})", "missing \"count\""},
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
// The last seconds' alert blinks the timer red and white: the text answers carry the colour, so
// the blink reads back through the protocol.
TEST_F(DriveSession, TheTimerAlertBlinksInTheTextAnswersColour) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  const std::string timer = "Canvas/GameplayHUD/Timer/Time";
  auto colour = [&] { return Send({{"cmd", "text"}, {"path", timer}})["color"]; };
  EXPECT_EQ(colour(), json::array({1.0, 1.0, 1.0, 1.0})) << "white while time is ample";
  ASSERT_TRUE(GameManager::Instance);
  GameManager::Instance->timer = GameManager::Instance->tuning.timerAlertSeconds + 0.5f;
  int red = 0, white = 0;
  for (int i = 0; i < 16; ++i) {
    Send({{"cmd", "advance"}, {"seconds", 0.25}});
    const json c = colour();
    ASSERT_EQ(c.size(), 4u) << c.dump();
    if (c == json::array({1.0, 0.0, 0.0, 1.0})) ++red;
    if (c == json::array({1.0, 1.0, 1.0, 1.0})) ++white;
  }
  EXPECT_GE(red, 4) << "red half of each second once the alert runs";
  EXPECT_GE(white, 4) << "and white the other half";
}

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
  // The first win ever brings the rating pop-up over the win screen, once its stars and its
  // reward have been shown.
  EXPECT_EQ(Top(), "Win");
  Send({{"cmd", "advance"}, {"seconds", 2.5}});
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

namespace rr {
namespace {

// The pointer commands go through the UI's event path, as a finger would: pedals held, the gear
// toggle tapped, a pause overlay that takes the presses meant for what lies under it.
TEST_F(DriveSession, APlayerSessionThroughThePointer) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  const std::string truck = game->GetWorld().FindObjectsWithTag("Player").at(0)->name;
  const json held = Send({{"cmd", "hold"}, {"path", "Canvas/GameplayHUD/Pedals/Gas"}, {"seconds", 3.0}});
  EXPECT_EQ(held["hit"], "Canvas/GameplayHUD/Pedals/Gas") << held.dump();
  EXPECT_EQ(held["held"], true);
  const json moving = Send({{"cmd", "object"}, {"path", truck}});
  ASSERT_EQ(moving["ok"], true) << moving.dump();
  EXPECT_GT(moving["kmh"].get<float>(), 10.0f) << "the gas pedal drove the truck";
  EXPECT_GT(moving["speed"].get<float>(), 3.0f);

  EXPECT_EQ(Send({{"cmd", "toggle"}, {"path", "Canvas/GameplayHUD/GearToggle"}})["gear"], "forward");
  EXPECT_EQ(Send({{"cmd", "tap"}, {"path", "Canvas/GameplayHUD/GearToggle/Reverse"}})["clicked"], true);
  const json gear = Send({{"cmd", "toggle"}, {"path", "Canvas/GameplayHUD/GearToggle"}});
  EXPECT_EQ(gear["gear"], "reverse");
  EXPECT_EQ(gear["shown"], json::array({"Drive"}));

  UiElement gas;
  ASSERT_TRUE(UiLayout::Find(*game->GetWorld().Find("Canvas/GameplayHUD/Pedals/Gas"), {1920, 1080}, gas));
  const Vec2 at = gas.WindowRect().Center();
  // What a driver with real input events taps: the pedal's centre, which reaches the pedal.
  const json where = Send({{"cmd", "where"}, {"path", "Canvas/GameplayHUD/Pedals/Gas"}});
  EXPECT_NEAR(where["x"].get<float>(), at.x, 0.5f);
  EXPECT_NEAR(where["y"].get<float>(), at.y, 0.5f);
  EXPECT_EQ(where["hit"], "Canvas/GameplayHUD/Pedals/Gas");
  EXPECT_EQ(Send({{"cmd", "tap"}, {"path", "Canvas/GameplayHUD/Pause"}})["hit"], "Canvas/GameplayHUD/Pause");
  Send({{"cmd", "frames"}, {"count", 2}});
  ASSERT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "Pause");
  // The pedal's place on screen now belongs to the pause screen.
  const json blocked = Send({{"cmd", "press"}, {"x", at.x}, {"y", at.y}});
  EXPECT_NE(blocked["hit"], "Canvas/GameplayHUD/Pedals/Gas") << blocked.dump();
  EXPECT_EQ(Send({{"cmd", "release"}})["ok"], true);
}

// Restart and Next build a new scene: the autopilot and the run reporter go on through both, and
// the reporter's result speaks of the latest run.
TEST_F(DriveSession, TheAutopilotAndTheRunEventsGoOnThroughNextAndRestart) {
  ASSERT_EQ(Send({{"cmd", "autopilot"}, {"on", true}})["on"], true);
  Send({{"cmd", "advance"}, {"seconds", 45.0}});
  json events = Send({{"cmd", "events"}});
  ASSERT_EQ(events["won"], true) << events.dump();
  // The first win asks for a rating over the win screen; a player says not now.
  if (Send({{"cmd", "screens"}})["stack"].back() == "RatingPopUp") {
    ASSERT_EQ(Send({{"cmd", "tap"}, {"path", "Canvas/RatingPopUp/Panel/NotNow"}})["clicked"], true);
    Send({{"cmd", "frames"}, {"count", 2}});
  }
  ASSERT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "Win");
  const size_t firstRun = events["next"];

  ASSERT_EQ(Send({{"cmd", "tap"}, {"path", "Canvas/Win/Next"}})["clicked"], true);
  Send({{"cmd", "advance"}, {"seconds", 30.0}});
  events = Send({{"cmd", "events"}, {"since", firstRun}});
  EXPECT_EQ(events["finished"], false) << "a new run";
  const std::vector<std::string> next = events["lines"];
  ASSERT_GE(next.size(), 3u) << events.dump();
  EXPECT_NE(next[0].find("run started"), std::string::npos) << next[0];
  EXPECT_NE(next[1].find("of 4"), std::string::npos) << "the second level: " << next[1];
  EXPECT_NE(events.dump().find("point 1 reached"), std::string::npos) << "the autopilot drives on";

  Send({{"cmd", "tap"}, {"path", "Canvas/GameplayHUD/Pause"}});
  Send({{"cmd", "frames"}, {"count", 2}});
  ASSERT_EQ(Send({{"cmd", "tap"}, {"path", "Canvas/Pause/Panel/Restart"}})["clicked"], true);
  Send({{"cmd", "advance"}, {"seconds", 3.0}});  // the scene change may run a transition first
  EXPECT_EQ(Send({{"cmd", "scene"}})["scene"], "GamePlay");
  events = Send({{"cmd", "events"}, {"since", events["next"]}});
  ASSERT_FALSE(events["lines"].empty());
  EXPECT_NE(events["lines"][0].get<std::string>().find("run started"), std::string::npos) << events.dump();

  ASSERT_EQ(Send({{"cmd", "autopilot"}, {"on", false}})["on"], false);
  EXPECT_EQ(game->GetWorld().FindComponent<Autopilot>(true), nullptr);
}

// Pausing hides the HUD, fuel panel and all, halfway through a fill: the tank is not full then.
TEST_F(DriveSession, AFuelFillPausedHalfwayIsNotReportedFull) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  GameManager* manager = GameManager::Instance.Get();
  ASSERT_NE(manager, nullptr);
  manager->FuelSystemActivate();
  Send({{"cmd", "advance"}, {"seconds", 0.3}});
  Send({{"cmd", "tap"}, {"path", "Canvas/GameplayHUD/Pause"}});
  Send({{"cmd", "frames"}, {"count", 2}});
  ASSERT_EQ(Send({{"cmd", "screens"}})["stack"].back(), "Pause");
  ASSERT_LT(manager->fuelProgressBar.Get()->fillAmount, 0.5f);
  std::string told = Send({{"cmd", "events"}})["lines"].dump();
  EXPECT_NE(told.find("fuel station: buying fuel"), std::string::npos) << told;
  EXPECT_EQ(told.find("tank full"), std::string::npos) << told;

  Send({{"cmd", "tap"}, {"path", "Canvas/Pause/Panel/Resume"}});
  Send({{"cmd", "advance"}, {"seconds", 6.0}});
  EXPECT_GE(manager->fuelProgressBar.Get()->fillAmount, 1.0f);
  told = Send({{"cmd", "events"}})["lines"].dump();
  EXPECT_NE(told.find("fuel station: tank full"), std::string::npos) << told;
}

// The save through the protocol: typed writes, the key list, deletes, and the file after the game.
TEST_F(DriveSession, TheStoreIsWrittenListedAndKeptInTheSaveFile) {
  const struct {
    json value;
    const char* type;
  } rows[] = {{750, "int"}, {0.25, "float"}, {"Mule", "string"}, {-3, "int"}};
  int i = 0;
  for (const auto& row : rows) {
    const std::string key = "QA_" + std::to_string(i++);
    ASSERT_EQ(Send({{"cmd", "store-set"}, {"key", key}, {"value", row.value}})["ok"], true) << key;
    const json read = Send({{"cmd", "store"}, {"key", key}, {"type", row.type}});
    EXPECT_EQ(read["exists"], true) << key;
    EXPECT_EQ(read["value"], row.value) << key;
  }
  // A float written as a float, though it is a whole number.
  Send({{"cmd", "store-set"}, {"key", "VOL"}, {"value", 1}, {"type", "float"}});
  EXPECT_EQ(Send({{"cmd", "store"}, {"key", "VOL"}, {"type", "int"}, {"default", 9}})["value"], 9);
  const std::vector<std::string> keys = Send({{"cmd", "store-keys"}})["keys"];
  for (const char* key : {"QA_0", "QA_1", "QA_2", "QA_3", "VOL"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(Send({{"cmd", "store-delete"}, {"key", "QA_3"}})["existed"], true);
  EXPECT_EQ(Send({{"cmd", "store"}, {"key", "QA_3"}})["exists"], false);

  const std::string dir = std::string(RIGRUN_TEST_BINARY_DIR "/drive-session-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  protocol.reset();
  game.reset();
  Log log;
  SqliteKeyValueStore saved(std::filesystem::path(dir) / "save.db", log);
  EXPECT_EQ(saved.GetInt("QA_0"), 750);
  EXPECT_EQ(saved.GetString("QA_2"), "Mule");
  EXPECT_FALSE(saved.HasKey("QA_3"));
}

// Text from the save or the log that is not UTF-8 leaves as replacement characters, in valid JSON.
TEST_F(DriveSession, BytesThatAreNotUtf8LeaveAsReplacementCharacters) {
  World& world = game->GetWorld();
  world.GetService<KeyValueStore>()->SetString("NAME", "\xff\xfe" "ok");
  world.log.Info("data folder /saves/\xff");
  const std::string answer = protocol->Handle(R"({"cmd":"store","key":"NAME","type":"string"})");
  ASSERT_TRUE(json::accept(answer)) << answer;
  EXPECT_EQ(json::parse(answer)["value"], "\xEF\xBF\xBD\xEF\xBF\xBD" "ok");
  const std::string log = protocol->Handle(R"({"cmd":"log"})");
  ASSERT_TRUE(json::accept(log));
  EXPECT_NE(log.find("/saves/\xEF\xBF\xBD"), std::string::npos);
}

// What the game asked of the world outside: sounds played, addresses opened, a quit.
TEST_F(DriveSession, TheRecordsOfSoundsAddressesAndQuitting) {
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  const size_t since = Send({{"cmd", "sounds"}})["next"];
  Send({{"cmd", "key"}, {"key", "H"}});
  Send({{"cmd", "frames"}, {"count", 2}});
  Send({{"cmd", "key"}, {"key", "H"}, {"down", false}});
  const json sounds = Send({{"cmd", "sounds"}, {"since", since}})["sounds"];
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0]["clip"], "horn") << sounds.dump();

  EXPECT_EQ(Send({{"cmd", "app"}})["quit"], false);
  auto* app = game->GetWorld().GetService<Application>();
  app->OpenUrl("https://example.com/rigrun");
  app->Quit();
  const json asked = Send({{"cmd", "app"}});
  EXPECT_EQ(asked["urls"], json::array({"https://example.com/rigrun"}));
  EXPECT_EQ(asked["quit"], true);
  EXPECT_EQ(Send({{"cmd", "frames"}, {"count", 1}})["ok"], true) << "the session goes on to be read";
}

// A command that throws (another part's, added with Add) is an error answer, not an abort.
TEST_F(DriveSession, AFailingCommandIsAnErrorAnswer) {
  protocol->Add("boom", [](DriveProtocol::Request&) { throw std::logic_error("went wrong"); });
  protocol->Add("worse", [](DriveProtocol::Request&) { throw 42; });
  EXPECT_EQ(Send({{"cmd", "boom"}})["error"], "went wrong");
  EXPECT_EQ(Send({{"cmd", "worse"}})["ok"], false);
  EXPECT_EQ(Send({{"cmd", "scene"}})["scene"], "GamePlay");
}

// The table in the protocol's header and the one in the README list exactly the commands there are.
TEST(DriveProtocolCommands, TheHeaderAndTheReadmeListEveryCommand) {
  World world;
  DriveProtocol protocol(world);
  CalendarDriveCommand::AddTo(protocol);  // as the game adds it
  std::vector<std::string> names = protocol.Names();
  std::sort(names.begin(), names.end());
  // Header rows: "// | roots  |"; README rows: "| `roots` |".
  auto tableOf = [](const std::string& file, const std::string& rowPattern) {
    std::ifstream in(file);
    std::vector<std::string> found;
    std::string line;
    const std::regex row(rowPattern);
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, row) && m.position(0) == 0 && m[1] != "cmd") found.push_back(m[1]);
    std::sort(found.begin(), found.end());
    return found;
  };
  EXPECT_EQ(tableOf(RIGRUN_SOURCE_DIR "/src/app/DriveProtocol.h", R"(// \| ([a-z][a-z-]*) +\|)"), names);
  EXPECT_EQ(tableOf(RIGRUN_SOURCE_DIR "/README.md", R"(\| `([a-z][a-z-]*)` +\|)"), names);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A screen of the kind the menus are built from, made in code: the pointer commands and readers
// work on any screen, not only the HUD's.
class DriveUi : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformSetup::InstallHeadless(world);
    SceneObject& canvas = world.CreateObject("Menu");
    canvas.AddComponent<Canvas>();
    slider = &Place(canvas, "Volume", {100, 100}, {400, 60}).AddComponent<Slider>();
    slider->SetValue(0.2f);
    SceneObject& locked = Place(canvas, "Locked", {100, 300}, {200, 200});
    Image& picture = locked.AddComponent<Image>(Color{}, "ui/lock");
    picture.fillMethod = FillMethod::Radial360;
    picture.SetFillAmount(0.25f);
    locked.AddComponent<Button>().interactable = false;
    // Two buttons, one shown at a time, as the settings' on/off switches are.
    SceneObject& sound = Place(canvas, "Sound", {600, 300}, {200, 100});
    SceneObject& on = Place(sound, "On", {0, 0}, {200, 100});
    SceneObject& off = Place(sound, "Off", {0, 0}, {200, 100});
    on.AddComponent<Button>().AddListener([&] { on.SetActive(false), off.SetActive(true); });
    off.AddComponent<Button>().AddListener([&] { off.SetActive(false), on.SetActive(true); });
    off.SetActive(false);
    horn = &Place(canvas, "Horn", {1000, 300}, {200, 200}).AddComponent<HoldButton>();
  }
  SceneObject& Place(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().Place({0, 0}, at, size);
    return o;
  }
  json Send(const json& line) { return json::parse(protocol.Handle(line.dump())); }

  World world;
  DriveProtocol protocol{world};
  Slider* slider = nullptr;
  HoldButton* horn = nullptr;
};

TEST_F(DriveUi, DragsAndSwipesMoveASliderAsAFingerWould) {
  // Pressing the middle of the track puts the value there; dragging moves it with the pointer.
  const json dragged = Send({{"cmd", "drag"}, {"path", "Menu/Volume"}, {"by", {100, 0}}});
  EXPECT_EQ(dragged["drag"], "Menu/Volume") << dragged.dump();
  EXPECT_NEAR(Send({{"cmd", "slider"}, {"path", "Menu/Volume"}})["value"].get<float>(), 0.75f, 0.01f);
  Send({{"cmd", "swipe"}, {"path", "Menu/Volume"}, {"by", {-600, 0}}});
  EXPECT_EQ(slider->Value(), 0.0f) << "clamped at the left end";
  EXPECT_EQ(Send({{"cmd", "slider"}, {"path", "Menu/Volume"}, {"value", 7}})["value"], 1.0f);
}

TEST_F(DriveUi, ImagesTogglesAndLockedButtonsReadAsATesterSeesThem) {
  const json lock = Send({{"cmd", "image"}, {"path", "Menu/Locked"}});
  EXPECT_EQ(lock["sprite"], "ui/lock");
  EXPECT_EQ(lock["fill"], "radial");
  EXPECT_FLOAT_EQ(lock["fillAmount"].get<float>(), 0.25f);
  EXPECT_EQ(lock["interactable"], false);
  const json tapLocked = Send({{"cmd", "tap"}, {"path", "Menu/Locked"}});
  EXPECT_EQ(tapLocked["clicked"], false) << tapLocked.dump();

  EXPECT_EQ(Send({{"cmd", "toggle"}, {"path", "Menu/Sound"}})["shown"], json::array({"On"}));
  EXPECT_EQ(Send({{"cmd", "tap"}, {"path", "Menu/Sound/On"}})["clicked"], true);
  EXPECT_EQ(Send({{"cmd", "toggle"}, {"path", "Menu/Sound"}})["shown"], json::array({"Off"}));
  EXPECT_EQ(Send({{"cmd", "tap"}, {"path", "Menu/Sound/On"}})["ok"], false) << "hidden: not on screen";
}

// What reads the raw pointer (an orbit view) sees the protocol's pointers as it sees a mouse and
// fingers: a drag and a two-finger move turn its pivot, over UI or not.
TEST_F(DriveUi, PointerCommandsReachTheRawPointerAsARealPointerDoes) {
  SceneObject& pivot = world.CreateObject("Pivot");
  SceneObject& eye = world.CreateObject("Orbit");
  eye.AddComponent<Camera>();
  auto& orbit = eye.AddComponent<MoveCamera>();
  orbit.target = pivot;
  orbit.isGarage = true;
  orbit.canDrag = true;
  Send({{"cmd", "frames"}, {"count", 30}});
  const json dragged = Send({{"cmd", "drag"}, {"x", 1500}, {"y", 800}, {"by", {10, 0}}});
  ASSERT_EQ(dragged["ok"], true) << dragged.dump();
  EXPECT_NEAR(orbit.Yaw(), 35.0f, 1e-3f) << "10 px of mouse drag";
  EXPECT_FALSE(world.input.PointerHeld()) << "let go at the end";

  Send({{"cmd", "press"}, {"x", 1400}, {"y", 800}, {"pointer", 0}});
  Send({{"cmd", "press"}, {"x", 1600}, {"y", 800}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  Send({{"cmd", "move"}, {"x", 1440}, {"y", 800}, {"pointer", 0}});
  Send({{"cmd", "move"}, {"x", 1640}, {"y", 800}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  Send({{"cmd", "release"}, {"pointer", 0}});
  Send({{"cmd", "release"}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  EXPECT_NEAR(orbit.Yaw(), 70.0f, 1e-3f) << "and 40 px of two fingers";
  EXPECT_TRUE(world.input.Touches().empty());
}

// A text's colour is in its answer.
TEST_F(DriveUi, TextAnswersSayTheColour) {
  SceneObject& label = Place(*world.Find("Menu"), "Label", {100, 600}, {300, 80});
  label.AddComponent<Text>("READY", 40.0f, Color{0.25f, 0.5f, 1.0f, 0.75f});
  const json answer = Send({{"cmd", "text"}, {"path", "Menu/Label"}});
  EXPECT_EQ(answer["text"], "READY");
  EXPECT_EQ(answer["color"], json::array({0.25, 0.5, 1.0, 0.75}));
}

TEST_F(DriveUi, TwoPointersHoldAndLetGoIndependently) {
  EXPECT_EQ(Send({{"cmd", "press"}, {"path", "Menu/Horn"}, {"pointer", 2}})["hit"], "Menu/Horn");
  Send({{"cmd", "press"}, {"path", "Menu/Volume"}, {"pointer", 3}});
  EXPECT_TRUE(horn->IsHeld());
  Send({{"cmd", "move"}, {"x", 500}, {"y", 130}, {"pointer", 3}});
  EXPECT_EQ(slider->Value(), 1.0f);
  Send({{"cmd", "release"}, {"pointer", 3}});
  EXPECT_TRUE(horn->IsHeld()) << "the other finger still holds it";
  EXPECT_EQ(Send({{"cmd", "release"}, {"pointer", 2}})["clicked"], true);
  EXPECT_FALSE(horn->IsHeld());
  EXPECT_EQ(Send({{"cmd", "release"}, {"pointer", 2}})["error"], "pointer 2 is not down");
}

}  // namespace
}  // namespace rr
