// How a run ends and what it earns: stars, the coin reward, the time strings, the win sequence,
// the developer shortcut, and the truck's reversing and indicator sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "GameManagerFixture.h"

namespace rr::testing {
namespace {

TEST_F(GameManagerTest, StarsFollowTheShareOfTheLevelTimeLeft) {
  level.levelTime = 100.0f;
  StartLevel();
  struct Row {
    float timeLeft;
    int stars;
  };
  for (const Row& row : {Row{100.0f, 3}, Row{50.0f, 3}, Row{49.9f, 2}, Row{40.0f, 2}, Row{39.0f, 1}, Row{0.0f, 1}}) {
    game->timer = row.timeLeft;
    EXPECT_EQ(game->AchievedStars(), row.stars) << row.timeLeft << " s left of 100";
  }
}

struct CoinsRow {
  LevelType type;
  int index;
  float timeLeft;  // of 100 s: 60 gives 3 stars, 45 gives 2, 10 gives 1
  int min, max;
};

class CoinRewardTest : public GameManagerTest, public ::testing::WithParamInterface<CoinsRow> {};

TEST_P(CoinRewardTest, EachReadDrawsAnewWithinTheLevelsRange) {
  const CoinsRow& row = GetParam();
  level.type = row.type;
  level.index = row.index;
  level.levelTime = 100.0f;
  StartLevel();
  game->timer = row.timeLeft;
  int lo = INT_MAX, hi = INT_MIN;
  for (int i = 0; i < 4000; ++i) {
    const int coins = game->EarnCoins();
    lo = std::min(lo, coins);
    hi = std::max(hi, coins);
  }
  EXPECT_EQ(lo, row.min);
  EXPECT_EQ(hi, row.max);
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinRewardTest,
                         ::testing::Values(CoinsRow{LevelType::EASY, 0, 60.0f, 130, 247},
                                           CoinsRow{LevelType::HARD, 4, 10.0f, 760, 799},
                                           CoinsRow{LevelType::FREE, 0, 45.0f, 170, 248}));

TEST(FormatToTimeString, HoursMinutesAndSecondsOfTheRoundedTime) {
  struct Row {
    float seconds;
    const char* text;
  };
  const Row rows[] = {
      {75.0f, "00:01:15"},     {3661.0f, "01:01:01"}, {0.0f, "00:00:00"},
      {59.9996f, "00:01:00"},  // less than half a millisecond below a minute rounds up to it
      {59.9994f, "00:00:59"},  {0.5f, "00:00:00"},    {90005.0f, "01:00:05"},  // a whole day dropped
      {123.0f, "00:02:03"},
  };
  for (const Row& row : rows) EXPECT_EQ(GameManager::FormatToTimeString(row.seconds), row.text) << row.seconds;
}

TEST_F(GameManagerTest, ACompletedRunWinsOnceAndIgnoresLaterCompletionsAndFails) {
  StartLevel();
  RunUntil(10.5);
  ASSERT_FLOAT_EQ(game->timer, 49.0f);
  const double wonAt = SinceStart();
  // The finish trigger and the parking controller in the same moment, then a fail zone.
  game->LevelCompleted();
  game->LevelCompleted();
  game->LevelFailed();
  // The finish trigger also stops the game; the win sequence runs in real time.
  world.time.timeScale = 0.0f;

  EXPECT_TRUE(particles->ActiveSelf());
  EXPECT_FALSE(Truck()->FindChild("All Audio Sources")->ActiveSelf());
  EXPECT_EQ(SoundPlays(SoundType::Win), 1);
  EXPECT_EQ(Events("Level0Completed"), 1);
  EXPECT_EQ(Events("Level0Failed"), 0);
  EXPECT_FALSE(game->isLevelFailed);

  // Fireworks at 0.2, 0.5, 1.0 and 1.2 s.
  struct Fire {
    double at;
    int plays;
  };
  for (const Fire& f : {Fire{0.1, 0}, Fire{0.3, 1}, Fire{0.6, 2}, Fire{1.1, 3}, Fire{1.3, 4}}) {
    RunUntil(wonAt + f.at);
    EXPECT_EQ(SoundPlays(SoundType::WinFire), f.plays) << f.at << " s after the win";
  }

  RunUntil(wonAt + 2.4);
  EXPECT_EQ(win->showCount, 0);
  EXPECT_FALSE(game->Result());
  RunUntil(wonAt + 2.6);
  EXPECT_EQ(world.time.timeScale, 1.0f);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Win);
  EXPECT_EQ(win->showCount, 1);
  EXPECT_EQ(win->shownLevel, game->currentLevel);
  // The clock stopped counting at the win: 49 of 60 s left is 3 stars, 100 + 10..49 x 3 coins.
  ASSERT_TRUE(game->Result());
  const RunResult result = *game->Result();
  EXPECT_FLOAT_EQ(result.timeLeft, 49.0f);
  EXPECT_EQ(result.stars, 3);
  EXPECT_GE(result.coins, 130);
  EXPECT_LE(result.coins, 247);
  // The screen shows the controller's one result: the reward is not drawn again for it.
  EXPECT_EQ(win->coinsGained, result.coins);
  EXPECT_EQ(win->shownResult.stars, result.stars);
  EXPECT_FLOAT_EQ(win->shownResult.timeLeft, result.timeLeft);
  EXPECT_EQ(store->GetInt("EASYLevel1Unlocked"), 1);
  EXPECT_EQ(haptics->Count(HapticKind::Success), 1);
  EXPECT_FALSE(game->Car()->engineRunning);

  RunUntil(wonAt + 10.0);
  EXPECT_EQ(win->showCount, 1);
  EXPECT_EQ(game->Result()->coins, result.coins);
  EXPECT_EQ(SoundPlays(SoundType::WinFire), 4);
  EXPECT_EQ(gui->CURRENTSCREENNAME(), ZorScreenName::Win);
  EXPECT_FLOAT_EQ(game->timer, 49.0f);
}

TEST_F(GameManagerTest, TheWKeyCompletesTheLevelOnlyInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "player's game");
    if (!game) {
      StartLevel();
    } else {
      world.LoadScene("GamePlay");  // a fresh run
      world.AdvanceFrames(1);
    }
    GameManager::developerMode = developer;
    world.input.SetKey(Key::W, true);
    world.AdvanceFrames(1);
    world.input.SetKey(Key::W, false);
    world.AdvanceFrames(1);
    EXPECT_EQ(game->isLevelComplete, developer);
  }
}

TEST_F(GameManagerTest, ReversingAndIndicatorSoundsFollowTheSoundVolume) {
  StartLevel();
  AudioSource* beep = game->reverseSoundEffect.Get();
  AudioSource* ticking = game->indicatorSound.Get();
  beep->clip = std::make_shared<AudioClip>("reverse", std::filesystem::path{}, 1.0f);
  beep->loop = true;
  ticking->clip = std::make_shared<AudioClip>("indicator", std::filesystem::path{}, 1.0f);
  ticking->loop = true;
  struct Row {
    float volume;
    bool plays;
  };
  for (const Row& row : {Row{0.0f, false}, Row{0.4f, true}, Row{1.0f, true}}) {
    SCOPED_TRACE(row.volume);
    sounds->SetSOUND_VOLUME(row.volume);
    beep->volume = 1.0f;
    game->PlayReverseSound();
    game->PlayIndicatorSound();
    world.AdvanceFrames(1);
    EXPECT_EQ(beep->IsPlaying(), row.plays);
    EXPECT_EQ(ticking->IsPlaying(), row.plays);
    if (row.plays) {
      EXPECT_FLOAT_EQ(beep->volume, row.volume);
      EXPECT_FLOAT_EQ(ticking->volume, row.volume);
    }
    game->StopReverseSound();
    game->StopIndicatorSound();
    world.AdvanceFrames(1);
    EXPECT_FALSE(beep->IsPlaying());
    EXPECT_FALSE(ticking->IsPlaying());
  }
  // The truck's own engine and effect sounds are off while the volume is 0.
  sounds->SetSOUND_VOLUME(0.0f);
  world.AdvanceFrames(1);
  EXPECT_FALSE(game->Car()->soundsEnabled);
  sounds->SetSOUND_VOLUME(0.5f);
  world.AdvanceFrames(1);
  EXPECT_TRUE(game->Car()->soundsEnabled);
}

}  // namespace
}  // namespace rr::testing
