// Tweens reach their end values on the clock they were given and die with their target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenRunner.h"

namespace rr {
namespace {

// Drives tweens by moving a world's clock by hand, so no test waits in real time. SetUp installs
// the runner in the world before each test body starts its tweens. The tests then advance the
// clock part way or past the duration and compare transforms, callback counts and the runner's
// count of live tweens. The world member has to come before the truck reference, which is
// initialised from it.
struct TweenFixture : ::testing::Test {
  World world;
  SceneObject& truck = world.CreateObject("Truck");
  void SetUp() override { TweenRunner::Install(world); }
};

TEST_F(TweenFixture, EachKindReachesItsEndValue) {
  truck.transform.SetPosition({0, 5, 0});
  SceneObject& box = world.CreateObject("Box");
  float value = 0.0f;
  int completed = 0;
  TweenScale(truck, 1.3f, 0.5f).OnComplete([&] { ++completed; });
  TweenHeight(truck, 0.0f, 0.5f, Ease::OutBounce).OnComplete([&] { ++completed; });
  TweenPosition(box, {3, 4, 5}, 1.0f, Ease::InOutCubic).OnComplete([&] { ++completed; });
  TweenFloat(box, 10.0f, -2.0f, 0.25f, [&](float v) { value = v; }, Ease::OutBack).OnComplete([&] { ++completed; });
  // 0.2 s lies inside the 0.5 s scale tween, so the scale must be strictly between 1 and 1.3. The
  // next advance brings the total to 1.2 s, past the longest duration of 1 s.
  world.AdvanceRealTime(0.2);
  EXPECT_GT(truck.transform.LocalScale().x, 1.0f);
  EXPECT_LT(truck.transform.LocalScale().x, 1.3f);
  world.AdvanceRealTime(1.0);
  EXPECT_EQ(completed, 4);
  EXPECT_FLOAT_EQ(truck.transform.LocalScale().y, 1.3f);
  EXPECT_FLOAT_EQ(truck.transform.Position().y, 0.0f);
  EXPECT_NEAR(glm::distance(box.transform.Position(), Vec3(3, 4, 5)), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(value, -2.0f);
  EXPECT_EQ(TweenRunner::Of(world)->Count(), 0u);
}

TEST_F(TweenFixture, ARealTimeTweenRunsAtTimeScaleZeroAndAScaledOneWaits) {
  world.time.timeScale = 0.0f;
  float real = 0.0f, scaled = 0.0f;
  TweenFloat(truck, 0, 1, 1.0f, [&](float v) { real = v; }).RealTime();
  auto scaledTween = TweenFloat(truck, 0, 1, 1.0f, [&](float v) { scaled = v; });
  // 1.1 s is longer than both durations, so only the zero time scale can hold the second tween at
  // its start.
  world.AdvanceRealTime(1.1);
  EXPECT_FLOAT_EQ(real, 1.0f);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_TRUE(scaledTween.IsRunning());
  world.time.timeScale = 1.0f;
  world.AdvanceRealTime(1.1);
  EXPECT_FLOAT_EQ(scaled, 1.0f);
  EXPECT_FALSE(scaledTween.IsRunning());
}

TEST_F(TweenFixture, ATweenDiesWithItsTargetAndAStoppedOneCompletesNothing) {
  SceneObject& coin = world.CreateObject("Coin");
  bool completed = false;
  int steps = 0;
  TweenHeight(coin, 10.0f, 1.0f).OnComplete([&] { completed = true; }).OnStep([&](float) { ++steps; });
  world.AdvanceRealTime(0.3);
  const int stepsBefore = steps;
  EXPECT_GT(stepsBefore, 0);
  world.Destroy(coin);
  world.Frame(1.0f / 60);  // the coin lasts until the end of this frame
  const int stepsAtDestroy = steps;
  // Destruction is deferred to the end of the frame, so the tween may step once more during it,
  // but no further.
  EXPECT_LE(stepsAtDestroy, stepsBefore + 1);
  world.AdvanceRealTime(1.0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(steps, stepsAtDestroy);

  bool stoppedCompleted = false;
  auto h = TweenScale(truck, 2.0f, 1.0f).OnComplete([&] { stoppedCompleted = true; });
  world.AdvanceRealTime(0.5);
  h.Stop();
  // Stop() leaves the scale where the tween had brought it, neither back at 1 nor on to 2.
  const float scaleAtStop = truck.transform.LocalScale().x;
  world.AdvanceRealTime(1.0);
  EXPECT_FALSE(stoppedCompleted);
  EXPECT_FLOAT_EQ(truck.transform.LocalScale().x, scaleAtStop);
  EXPECT_EQ(TweenRunner::Of(world)->Count(), 0u);
}

TEST_F(TweenFixture, CountingShowsEveryWholeValueOnceAndEndsExactly) {
  for (auto [from, to] : {std::pair{500, 530}, std::pair{530, 500}, std::pair{7, 7}}) {
    std::vector<int> shown;
    // The callback refers to this iteration's vector, so the tween has to end before the iteration
    // does; advancing 1.2 s covers its 1 s.
    TweenCount(truck, from, to, 1.0f, [&](int v) { shown.push_back(v); });
    world.AdvanceRealTime(1.2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), to);
    // Multiplying by the direction lets one set of comparisons serve both ways: counting down, 520
    // then 519 become -520 then -519, which rises. For 7 to 7, the strict rise allows just one
    // call.
    const int dir = to >= from ? 1 : -1;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i] * dir, from * dir);
      EXPECT_LE(shown[i] * dir, to * dir);
      if (i > 0) EXPECT_GT(shown[i] * dir, shown[i - 1] * dir) << "moves one way, never shows a value twice";
    }
  }
}

}  // namespace
}  // namespace rr
