// The level timer: one tick per real second, the alert window, running out, pausing and reviving.
// Ticks run at the scene start and then every real second, so RunUntil(k + 0.5) has seen k + 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameManagerFixture.h"

namespace rr::testing {
namespace {

TEST_F(GameManagerTest, ASixtySecondLevelAlertsAtNineteenAndFailsAtZeroAtAnyTimeScale) {
  StartLevel();
  RunUntil(0.5);
  // A finish or fail zone may stop the game; the clock is real time and counts on.
  world.time.timeScale = 0.0f;

  RunUntil(39.5);
  EXPECT_FLOAT_EQ(game->timer, 20.0f);
  EXPECT_EQ(hud->RunningAlerts(), 0);
  RunUntil(40.5);
  EXPECT_FLOAT_EQ(game->timer, 19.0f);
  EXPECT_EQ(hud->RunningAlerts(), 1);

  RunUntil(58.5);
  EXPECT_FLOAT_EQ(game->timer, 1.0f);
  EXPECT_FALSE(game->isLevelFailed);
  RunUntil(59.5);
  EXPECT_TRUE(game->isLevelFailed);
  EXPECT_TRUE(game->isPaused);
  EXPECT_EQ(GameManager::FormatToTimeString(game->timer), "00:00:00");
  EXPECT_EQ(hud->RunningAlerts(), 0);
  EXPECT_EQ(Events("Level0Failed"), 1);

  // The fail screen follows 1.5 s of real time later.
  RunUntil(60.4);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Hud);
  RunUntil(60.6);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Lose);
  EXPECT_EQ(haptics->Count(HapticKind::Failure), 1);

  // No tick after the fail: nothing fails again.
  RunUntil(70.0);
  EXPECT_EQ(Events("Level0Failed"), 1);
  EXPECT_FLOAT_EQ(game->timer, 0.0f);
}

TEST_F(GameManagerTest, AFractionalLevelTimeFailsBelowZeroAndShowsZero) {
  level.levelTime = 30.5f;
  StartLevel();
  RunUntil(10.5);
  EXPECT_FLOAT_EQ(game->timer, 19.5f);
  EXPECT_EQ(hud->RunningAlerts(), 1);
  RunUntil(29.5);
  EXPECT_FLOAT_EQ(game->timer, 0.5f);
  EXPECT_FALSE(game->isLevelFailed);
  RunUntil(30.5);
  EXPECT_TRUE(game->isLevelFailed);
  EXPECT_FLOAT_EQ(game->timer, 0.0f);
}

TEST_F(GameManagerTest, APauseInTheAlertWindowStopsTheClockAndAsksForTheAlertOnEveryTick) {
  StartLevel();
  RunUntil(40.5);
  ASSERT_FLOAT_EQ(game->timer, 19.0f);
  ASSERT_EQ(hud->RunningAlerts(), 1);
  game->PauseGame();
  RunUntil(43.5);
  EXPECT_FLOAT_EQ(game->timer, 19.0f);
  EXPECT_EQ(hud->RunningAlerts(), 4);
  EXPECT_EQ(world.time.timeScale, 1.0f);
  game->ResumeGame();
  RunUntil(44.5);
  EXPECT_FLOAT_EQ(game->timer, 18.0f);
  EXPECT_EQ(hud->RunningAlerts(), 4);
}

class ReviveTest : public GameManagerTest {
 protected:
  // Fails by a contact rule with 40 s left, revives `reviveAfterFail` seconds later (through the
  // revive screen, or straight away) and returns the timer 3.5 s after the revive.
  float FailReviveAndCount(double reviveAfterFail, bool throughReviveScreen) {
    StartLevel();
    RunUntil(19.5);
    EXPECT_FLOAT_EQ(game->timer, 40.0f);
    game->LevelFailed();
    RunUntil(19.5 + reviveAfterFail);
    EXPECT_FLOAT_EQ(game->timer, 40.0f);
    if (throughReviveScreen) {
      EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Lose);
      gui->OpenScreenExplicitly(ZorScreenName::Revive);
      gui->Back();  // the revive screen pops itself before reviving
    }
    world.time.timeScale = 0.0f;
    game->ReviveGame();
    EXPECT_FALSE(game->isLevelFailed);
    EXPECT_FALSE(game->isPaused);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    // The full level time, and the new clock ticks at once.
    EXPECT_FLOAT_EQ(game->timer, 59.0f);
    RunUntil(SinceStart() + 3.5);
    return game->timer;
  }
};

TEST_F(ReviveTest, FromTheReviveScreenTheClockRestartsAtTheFullLevelTime) {
  EXPECT_FLOAT_EQ(FailReviveAndCount(2.5, true), 56.0f);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Hud);
}

TEST_F(ReviveTest, ARevivalBeforeTheOldClockSawTheFailStillCountsOncePerSecond) {
  EXPECT_FLOAT_EQ(FailReviveAndCount(0.2, false), 56.0f);
}

TEST_F(GameManagerTest, EachFailOpensTheFailScreenAgainButItIsStackedOnce) {
  StartLevel();
  RunUntil(5.5);
  game->LevelFailed();
  RunUntil(6.0);
  game->LevelFailed();  // a second fail zone
  RunUntil(9.0);
  EXPECT_EQ(Events("Level0Failed"), 2);
  EXPECT_EQ(haptics->Count(HapticKind::Failure), 2);
  const auto& stack = gui->NavPanel();
  EXPECT_EQ(std::count_if(stack.begin(), stack.end(), [](const Ref<SceneObject>& s) { return s->name == "Lose"; }), 1);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Lose);
}

}  // namespace
}  // namespace rr::testing
