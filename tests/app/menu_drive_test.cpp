// The line protocol through the menus of a fresh save: the daily reward, mode select, hard mode's
// level select, a won hard:1 and back home, where the level select shows the result.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DrivenGame.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "ui/framework/GUIManager.h"

namespace rr {
namespace {

using json = nlohmann::json;

// Plays menu journeys through the line protocol and checks what a player would see after each
// step. MenuDrive makes a refused command fail the test, and its helpers read the screen stack,
// tap a path and look up an object. State carries forward inside a test: the date, the coins and
// the won level decide what later screens show, so the steps cannot be reordered. The settings
// test builds its own Game and protocol and starts inside a level.
const std::string kPages = "Canvas/LevelSelect/PagerSlot/LevelPager/Viewport/Content/Page - 1/";

class MenuDrive : public DrivenGame {
 protected:
  void SetUp() override { StartGame("menu-drive", AppOptions{}, true); }
  // Hides DrivenGame::Send to add the check of "ok". The expectation does not stop the test, so
  // the answer comes back even after a refusal; a command meant to be refused has to go to
  // protocol->Handle directly.
  json Send(const json& line) {
    json answer = DrivenGame::Send(line);
    EXPECT_EQ(answer["ok"], true) << line.dump() << " -> " << answer.dump();
    return answer;
  }
  std::string Top() { return Send({{"cmd", "screens"}})["stack"].back().get<std::string>(); }
  void Tap(const std::string& path) {
    EXPECT_EQ(Send({{"cmd", "tap"}, {"path", path}})["clicked"], true) << path;
    Send({{"cmd", "frames"}, {"count", 1}});
  }
  bool Active(const std::string& path) { return Send({{"cmd", "find"}, {"path", path}})["active"].get<bool>(); }
};

TEST_F(MenuDrive, AFreshSaveFromTheMenuThroughAWonHardLevelAndBackToItsStars) {
  EXPECT_EQ(Send({{"cmd", "date"}, {"set", "2026-12-24"}})["today"], "2026-12-24");
  Send({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(Send({{"cmd", "scene"}})["scene"], "MainMenu");
  EXPECT_EQ(Top(), "Main");

  // The day's reward waits: the calendar opens by itself and pays once.
  Send({{"cmd", "advance"}, {"seconds", 0.6}});
  ASSERT_EQ(Top(), "DailyReward");
  Tap("Canvas/DailyReward/Panel/Claim");
  EXPECT_EQ(Send({{"cmd", "text"}, {"path", "Canvas/DailyReward/Panel/RewardPanel/Text"}})["text"], "You got 100 coins!");
  Tap("Canvas/DailyReward/Panel/RewardPanel/Collect");
  EXPECT_EQ(Send({{"cmd", "date"}})["claimable"], 0);
  // The reward's 100 coins on top of 500. The default passed is 500 too, so a reward that was
  // never stored would fail here.
  EXPECT_EQ(Send({{"cmd", "store"}, {"key", "COINS"}, {"default", 500}})["value"], 600);

  Tap("Canvas/Main/Play");
  ASSERT_EQ(Top(), "Garage");
  Tap("Canvas/Garage/Next");
  ASSERT_EQ(Top(), "ModeSelect");
  Tap("Canvas/ModeSelect/Hard");
  Tap("Canvas/ModeSelect/Continue");
  ASSERT_EQ(Top(), "LevelSelect");
  EXPECT_EQ(Send({{"cmd", "text"}, {"path", "Canvas/TopBar/Title"}})["text"], "EXPERT MODE");
  // Items on a page count from 0: item 1 is hard:2, and item 0, tapped below, is hard:1.
  EXPECT_TRUE(Active(kPages + "1/Image_Lock")) << "hard:2 locked before the win";

  const json pager = Send({{"cmd", "page"}, {"path", "Canvas/LevelSelect/PagerSlot/LevelPager"}});
  EXPECT_EQ(pager["page"], 0);
  std::ifstream catalogue(GameContent::DefaultRoot() / "content/catalogue/levels.json");
  const size_t hardLevels = json::parse(catalogue)["hard"].size();
  // Adding 4 before the whole-number division rounds up: 11 levels give 15 / 5 = 3 pages, 10 give
  // 14 / 5 = 2.
  EXPECT_EQ(pager["pages"], (hardLevels + 4) / 5) << hardLevels << " hard levels on pages of five";

  Tap(kPages + "0");
  // One second falls inside the 2 s transition; the 1.5 s further down make it 2.5 s, past its
  // end.
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  const json changing = Send({{"cmd", "scene"}});
  EXPECT_EQ(changing["scene"], "MainMenu") << "the menu until the transition's 2 s are up";
  EXPECT_EQ(changing["transition"], true);
  Send({{"cmd", "advance"}, {"seconds", 1.5}});
  ASSERT_EQ(Send({{"cmd", "scene"}})["scene"], "GamePlay");
  EXPECT_EQ(Send({{"cmd", "scene"}})["transition"], false);
  Send({{"cmd", "autopilot"}, {"on", true}});
  json events;
  // At most 40 steps of 10 s, 400 s of game time. A run that never finishes leaves the loop with
  // its last events, and the check of "won" then fails and prints them.
  for (int i = 0; i < 40; ++i) {
    Send({{"cmd", "advance"}, {"seconds", 10.0}});
    events = Send({{"cmd", "events"}});
    if (events["finished"].get<bool>()) break;
  }
  ASSERT_EQ(events["won"], true) << events.dump();
  Send({{"cmd", "autopilot"}, {"on", false}});
  Send({{"cmd", "advance"}, {"seconds", 4.0}});
  // The first completed level asks for a rating over the win screen.
  ASSERT_EQ(Top(), "RatingPopUp");
  Tap("Canvas/RatingPopUp/Panel/NotNow");
  ASSERT_EQ(Top(), "Win");

  Tap("Canvas/Win/Home");
  Send({{"cmd", "advance"}, {"seconds", 2.5}});
  ASSERT_EQ(Send({{"cmd", "scene"}})["scene"], "MainMenu");
  // Longer than the 0.6 s after which the calendar opened by itself at the start, so a second
  // pop-up would have had time to show.
  Send({{"cmd", "advance"}, {"seconds", 1.0}});
  EXPECT_EQ(Top(), "Main") << "today's reward was taken: no pop-up";

  Tap("Canvas/Main/Play");
  Tap("Canvas/Garage/Next");
  EXPECT_TRUE(Active("Canvas/ModeSelect/Hard/Highlight"));
  Tap("Canvas/ModeSelect/Continue");
  ASSERT_EQ(Top(), "LevelSelect");
  EXPECT_TRUE(Active(kPages + "0/Star1"));
  EXPECT_FALSE(Active(kPages + "1/Image_Lock")) << "hard:2 unlocked";
  EXPECT_TRUE(Active(kPages + "2/Image_Lock"));

  // The next day brings the next reward.
  EXPECT_EQ(Send({{"cmd", "date"}, {"days", 1}})["claimable"], 2);
  // Sent past the fixture's Send, which would count the refusal as a failure. The text has the
  // right form but February has no 30th, so the day itself is checked too.
  const json bad = json::parse(protocol->Handle(R"({"cmd":"date","set":"2026-02-30"})"));
  EXPECT_EQ(bad["ok"], false);
  EXPECT_EQ(bad["error"], "set is a date YYYY-MM-DD");
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

TEST(LevelSettings, ChoosingTiltInsideARunningLevelSwitchesTheTruckAtOnce) {
  const std::string dir = RIGRUN_TEST_BINARY_DIR "/menu-drive-level-settings";
  // A save left by an earlier run could already hold the tilt controls, and the test would then
  // prove nothing.
  std::filesystem::remove_all(dir);
  AppOptions options;
  options.headless = options.drive = true;
  options.dataDir = dir;
  options.level = "easy:1";
  Game game(options);
  ASSERT_TRUE(game.Prepare());
  ASSERT_TRUE(game.StartFirstScene());
  DriveProtocol protocol(game.GetWorld());
  auto send = [&](const json& line) { return json::parse(protocol.Handle(line.dump())); };
  send({{"cmd", "advance"}, {"seconds", 4.5}});
  ASSERT_EQ(send({{"cmd", "click"}, {"path", "Canvas/GameplayHUD/Pause"}})["clicked"], true);
  send({{"cmd", "frames"}, {"count", 1}});
  ASSERT_EQ(send({{"cmd", "screens"}})["stack"].back(), "Pause");

  GUIManager::Instance->OpenScreenExplicitly(ZorScreenName::Settings);
  ASSERT_EQ(send({{"cmd", "screens"}})["stack"].back(), "Settings");
  EXPECT_EQ(send({{"cmd", "tap"}, {"path", "Canvas/Settings/Panel/Controls/Tilt"}})["clicked"], true);
  EXPECT_EQ(send({{"cmd", "store"}, {"key", "CURRENT_CONTROLS"}})["value"], 3);
  // The assignment in the condition keeps the first controller found under a Player-tagged object;
  // car stays null if there is none, which the assertion catches.
  CarController* car = nullptr;
  for (SceneObject* o : game.GetWorld().FindObjectsWithTag("Player"))
    if ((car = o->GetComponentInChildren<CarController>())) break;
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->mobileMode, MobileControlMode::GyroTilt);

  EXPECT_EQ(send({{"cmd", "tap"}, {"path", "Canvas/Settings/Panel/Close"}})["clicked"], true);
  EXPECT_EQ(send({{"cmd", "screens"}})["stack"].back(), "Pause") << "back to the pause screen";
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The garage's showcase turns under the protocol's drags as under a player's: one finger (the
// mouse) and two fingers both turn the turntable the trucks stand on.
TEST_F(MenuDrive, TheGarageShowcaseTurnsUnderADragAndATwoFingerDrag) {
  Send({{"cmd", "advance"}, {"seconds", 0.6}});
  if (Top() == "DailyReward") Tap("Canvas/DailyReward/Panel/Back");
  Tap("Canvas/Main/Play");
  ASSERT_EQ(Top(), "Garage");
  Send({{"cmd", "advance"}, {"seconds", 0.5}});
  auto yaw = [&] { return Send({{"cmd", "object"}, {"path", "GarageShowcase/Turntable"}})["rotation"][1].get<float>(); };
  // The remainder brings the difference into -180 to 180, so a turn across the 0/360 seam reads
  // right: from 350 to 4 is -346, which becomes 14. The absolute value drops the direction.
  auto turned = [](float from, float to) { return std::fabs(std::remainder(to - from, 360.0f)); };
  const float before = yaw();
  const json dragged = Send({{"cmd", "drag"}, {"x", 960}, {"y", 540}, {"by", {4, 0}}});
  EXPECT_NEAR(turned(before, yaw()), 14.0f, 0.01f) << dragged.dump();

  const float between = yaw();
  // Both fingers go down and a frame passes before they move, so the moves start from these
  // places. Each then shifts 16 px to the right, which keeps them 200 px apart: a drag with no
  // pinch in it.
  Send({{"cmd", "press"}, {"x", 860}, {"y", 540}, {"pointer", 0}});
  Send({{"cmd", "press"}, {"x", 1060}, {"y", 540}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  Send({{"cmd", "move"}, {"x", 876}, {"y", 540}, {"pointer", 0}});
  Send({{"cmd", "move"}, {"x", 1076}, {"y", 540}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  Send({{"cmd", "release"}, {"pointer", 0}});
  Send({{"cmd", "release"}, {"pointer", 1}});
  Send({{"cmd", "frames"}, {"count", 1}});
  EXPECT_NEAR(turned(between, yaw()), 14.0f, 0.01f) << "16 px of two fingers: 16 x 175 x 0.005";
}

}  // namespace
}  // namespace rr
