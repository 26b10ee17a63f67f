// The level controller's rules follow its tuning, not numbers of their own: stars, the coin reward
// and the coins picked up on the route.
#include <gtest/gtest.h>

#include "GameManagerFixture.h"

namespace rr::testing {
namespace {

TEST_F(GameManagerTest, StarsRewardsAndCoinsFollowTheTuningOfTheMode) {
  level.type = LevelType::HARD;
  level.index = 1;
  level.levelTime = 100.0f;
  StartLevel();
  game->tuning.hard.threeStarPercent = 80.0f;
  game->tuning.hard.twoStarPercent = 20.0f;
  game->tuning.hard.rewardPerLevel = 1000;
  game->tuning.hard.bonusMin = 7;
  game->tuning.hard.bonusMax = 8;  // always 7
  game->tuning.easy.threeStarPercent = 1.0f;  // another mode's numbers change nothing here
  game->tuning.coinValue = 25;

  struct Row {
    float timeLeft;
    int stars;
  };
  for (const Row& row : {Row{80.0f, 3}, Row{79.0f, 2}, Row{20.0f, 2}, Row{19.0f, 1}}) {
    game->timer = row.timeLeft;
    EXPECT_EQ(game->AchievedStars(), row.stars) << row.timeLeft;
    EXPECT_EQ(game->EarnCoins(), 2 * 1000 + 7 * row.stars) << row.timeLeft;
  }
  const int before = game->collectedCoin;
  game->CoinsPicked();
  EXPECT_EQ(game->collectedCoin - before, 25);
}

}  // namespace
}  // namespace rr::testing
