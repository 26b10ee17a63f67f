// The UI coin that flies to a coin counter: real-time flight, then the counter is shown and scaled,
// the count sound and a medium pulse play, and the coin hides itself.
#include <gtest/gtest.h>

#include "LevelHandlerFixture.h"
#include "run/CoinAnimation.h"

namespace rr::test {
namespace {

class CoinAnimationTest : public RunFixture {
 protected:
  void SetUp() override {
    AddServices();
    counter = &world.CreateObject("Coin Counter");
    counter->transform.SetPosition(Vec3(300.0f, 40.0f, 0.0f));
    counter->transform.SetLocalScale(Vec3(0.5f));
    counter->SetActive(false);
    coin = &world.CreateObject("Flying Coin");
    coin->SetActive(false);
    anim = &coin->AddComponent<CoinAnimation>();
    anim->target = counter;
    anim->easeType = Ease::Linear;
    world.AdvanceFrames(1);
  }
  SceneObject* counter = nullptr;
  SceneObject* coin = nullptr;
  CoinAnimation* anim = nullptr;
};

TEST_F(CoinAnimationTest, FliesInRealTimeThenPopsTheCounterAndHides) {
  world.time.timeScale = 0.0f;  // the flight does not care
  coin->SetActive(true);
  world.AdvanceRealTime(0.3);
  EXPECT_NEAR(coin->transform.Position().x, 150.0f, 6.0f);  // linear: about halfway
  EXPECT_FALSE(counter->ActiveSelf());
  EXPECT_EQ(SoundPlays(SoundType::CoinsCount), 0);

  world.AdvanceRealTime(0.32);
  EXPECT_EQ(coin->transform.Position(), counter->transform.Position());
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_TRUE(counter->ActiveSelf());
  EXPECT_EQ(SoundPlays(SoundType::CoinsCount), 1);
  EXPECT_EQ(haptics->Count(HapticKind::MediumImpact), 1);

  // The counter's scale tweens count game time: they wait while the game is stopped, then the
  // counter settles at its full size.
  world.AdvanceRealTime(0.3);
  EXPECT_FLOAT_EQ(counter->transform.LocalScale().x, 0.5f);
  world.time.timeScale = 1.0f;
  world.AdvanceRealTime(0.3);
  EXPECT_FLOAT_EQ(counter->transform.LocalScale().x, 1.0f);
}

TEST_F(CoinAnimationTest, EachShowingFliesAgain) {
  for (int i = 1; i <= 2; ++i) {
    coin->transform.SetPosition(Vec3(0.0f));
    coin->SetActive(true);
    world.AdvanceRealTime(0.7);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(SoundPlays(SoundType::CoinsCount), i);
  }
}

}  // namespace
}  // namespace rr::test
