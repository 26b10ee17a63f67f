// The keyboard and the gamepad through the screens of a run: while the driving HUD is up the arrows
// steer and B is the reverse gear; on the win, failed, revive, pause and rating screens Enter / A
// takes the way on, Escape / B declines a pop-up, and the arrows move the focus ring.
#include <string>
#include <vector>

#include "ads/ZorAdsManager.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayFixture.h"
#include "services/ZorSceneLoader.h"
#include "ui/framework/FocusRing.h"

namespace rr::test {
namespace {

// Sends key and pad presses through the input layer and checks which screen is on top, which
// button the focus ring is on, and whether a scene load or video request began. Press holds an
// input for one frame and releases it for the next, and Pad does the same for a gamepad button
// alone. The tests show that the first arrow press on a screen only brings up the ring on its main
// button, and later ones move it. Enter then takes the ringed button.
class LevelKeys : public GamePlayFixture {
 protected:
  // The released frame at the end makes a second Press of the same key count as a new press, not
  // as one long hold.
  void Press(Key key, GamepadButton button = GamepadButton::None) {
    world.input.SetKey(key, true);
    world.input.SetButton(button, true);
    world.AdvanceFrames(1);
    world.input.SetKey(key, false);
    world.input.SetButton(button, false);
    world.AdvanceFrames(1);
  }
  void Pad(GamepadButton button) { Press(Key::None, button); }
  // Returns an empty string when no button is ringed.
  std::string Ringed() {
    Button* b = Find("Canvas/FocusRing").GetComponent<FocusRing>()->Focused();
    return b ? b->Object().name : "";
  }
  void TimeOut() {
    Gm().timer = 1.0f;
    world.AdvanceRealTime(1.2 + 1.6);
    ASSERT_EQ(Top(), "Lose");
  }
};

TEST_F(LevelKeys, WhileDrivingTheArrowsSteerAndEnterEscapeAndBStayTheDrivers) {
  Start();
  // The whole stack is kept, not just the top, so a screen opened or closed underneath would show
  // as well.
  const std::vector<std::string> driving = Stack();
  Press(Key::Right);
  Press(Key::Down);
  EXPECT_EQ(Ringed(), "") << "no ring over the driving HUD";
  Press(Key::Enter);
  Pad(GamepadButton::A);
  EXPECT_EQ(Stack(), driving);
  Pad(GamepadButton::B);
  EXPECT_EQ(Stack(), driving) << "B is the reverse gear, not the way back";
  // Unlike B, Escape does open the pause while driving.
  Press(Key::Escape);
  EXPECT_EQ(Top(), "Pause");
  ASSERT_TRUE(Tap("Pause/Panel/Settings"));
  ASSERT_EQ(Top(), "Settings");
  Press(Key::Escape);
  EXPECT_EQ(Top(), "Pause") << "Escape closes the settings back to the pause";
  Press(Key::Enter);
  EXPECT_EQ(Top(), "GameplayHUD") << "Enter takes Resume";
  EXPECT_FALSE(Gm().isPaused);
}

TEST_F(LevelKeys, AfterAWinEscapeDeclinesTheRatingAndEnterTakesTheNextLevel) {
  Start("easy:1");
  Win();
  AwaitRating();
  Press(Key::Escape);
  EXPECT_EQ(Top(), "Win") << "Not now";
  // The rating took the first Escape, so these presses reach the win screen itself.
  Press(Key::Escape);
  Pad(GamepadButton::B);
  EXPECT_EQ(Top(), "Win") << "the win screen has no way back";
  Press(Key::Enter);
  ASSERT_TRUE(ZorSceneLoader::Instance->IsLoading());
  // Just past the 2 s or so that the scene change takes, followed by a frame for the new level to
  // set up.
  world.AdvanceRealTime(2.1);
  world.AdvanceFrames(1);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->currentLevel, Content().FindLevel("easy:2"));
}

TEST_F(LevelKeys, OnTheWinScreenUpFromNextRingsDoubleAndEnterThereAsksForAVideo) {
  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fail;
  Start("easy:1");
  Win();
  AwaitRating();
  Press(Key::Escape);
  ASSERT_EQ(Top(), "Win");
  // This press only brings up the ring, so it lands on Next. The same key at the end of the test,
  // with the ring already up, moves on to Restart.
  Press(Key::Left);
  ASSERT_EQ(Ringed(), "Next") << "the ring starts on the way on";
  Press(Key::Up);
  EXPECT_EQ(Ringed(), "DoubleCoins") << "the doubling offer, not the top bar straight above";
  // Makes sure that the callback seen after Enter comes from that press.
  ASSERT_FALSE(ZorAdsManager::Instance->HasRewardCallback());
  Press(Key::Enter);
  EXPECT_TRUE(ZorAdsManager::Instance->HasRewardCallback()) << "faint with no video, yet the press asks for one";
  EXPECT_EQ(Top(), "Win");
  Press(Key::Down);
  EXPECT_EQ(Ringed(), "Next");
  Press(Key::Left);
  EXPECT_EQ(Ringed(), "Restart");
}

TEST_F(LevelKeys, InsideALevelTheTopBarShowsNoButtonForAScreenTheLevelLacks) {
  Start("easy:1");
  // Escape opens the pause, where the top bar can be seen during a level.
  Press(Key::Escape);
  ASSERT_EQ(Top(), "Pause");
  EXPECT_TRUE(Find("TopBarCanvas/TopBar").ActiveInHierarchy());
  EXPECT_FALSE(Find("TopBarCanvas/TopBar/DailyReward").ActiveInHierarchy());
  EXPECT_FALSE(Find("TopBarCanvas/TopBar/Avatar").ActiveInHierarchy());
  EXPECT_TRUE(Find("TopBarCanvas/TopBar/Settings").ActiveInHierarchy()) << "the level has settings";
  EXPECT_TRUE(Find("TopBarCanvas/TopBar/Coins/FreeCoins").ActiveInHierarchy());
  // The arrows never ring a button that would do nothing.
  for (Key k : {Key::Up, Key::Right, Key::Right, Key::Up, Key::Left, Key::Left, Key::Left}) {
    Press(k);
    EXPECT_NE(Ringed(), "DailyReward");
    EXPECT_NE(Ringed(), "Avatar");
  }
}

TEST_F(LevelKeys, AFailedRunOffersTheReviveByEnterAndARestartByTheRing) {
  Start("easy:1");
  TimeOut();
  // No ring is up yet, so A goes to the screen's main button.
  Pad(GamepadButton::A);
  ASSERT_EQ(Top(), "Revive") << "A takes Continue";
  Pad(GamepadButton::B);
  ASSERT_EQ(Top(), "Lose") << "B says no thanks";
  Press(Key::Up);
  EXPECT_EQ(Ringed(), "Continue") << "the first press rings the main button";
  Press(Key::Left);
  EXPECT_EQ(Ringed(), "Restart");
  // With the ring moved to Restart, Enter has to load the scene; taking the main button would open
  // the revive screen instead.
  Press(Key::Enter);
  ASSERT_TRUE(ZorSceneLoader::Instance->IsLoading());
  world.AdvanceRealTime(2.1);
  world.AdvanceFrames(1);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->currentLevel, Content().FindLevel("easy:1"));
  EXPECT_FALSE(GameManager::Instance->isLevelFailed);
}

}  // namespace
}  // namespace rr::test
