// Fuel stations (pay and fill the gauge) and fuel deliveries (the truck's rig, 8.5 s of real
// time), as the parking controller starts them.
#include <gtest/gtest.h>

#include "GameManagerFixture.h"

namespace rr::testing {
namespace {

TEST_F(GameManagerTest, AFuelFillIsBoughtWhenTheBalanceCoversThePrice) {
  StartLevel();
  struct Row {
    int balance;
    float price;
    bool bought;
    int balanceAfter;
  };
  const Row rows[] = {
      {150, 150.0f, true, 0},
      {149, 150.0f, false, 149},
      {151, 150.9f, true, 1},  // compared as a real number, charged as a whole one
      {150, 150.9f, false, 150},
      {2000, 150.0f, true, 1850},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.balance) + " coins, price " + std::to_string(row.price));
    AppDataManager::SetCOINS(world, row.balance);
    game->fuelPanel->SetActive(false);
    game->fuelProgressBar->SetFillAmount(0.0f);
    game->fuelPrice = row.price;
    game->FuelSystemActivate();
    EXPECT_EQ(AppDataManager::COINS(world), row.balanceAfter);
    EXPECT_EQ(game->fuelPanel->ActiveSelf(), row.bought);
    EXPECT_EQ(game->fuelCoroutine.IsRunning(), row.bought);
    game->fuelCoroutine.Stop();
  }
}

TEST_F(GameManagerTest, TheGaugeFillsInOneHundredAndTwelveStepsOfRealTime) {
  StartLevel();
  AppDataManager::SetCOINS(world, 500);
  world.time.timeScale = 0.0f;
  Image* gauge = game->fuelProgressBar.Get();
  Text* label = game->text_FuelProgress.Get();
  game->FuelSystemActivate();
  // Steps fall every 0.02 s; frames of 0.005 s land between them.
  const float frame = 0.005f;
  world.AdvanceRealTime(0.0225, frame);
  EXPECT_FLOAT_EQ(gauge->fillAmount, 0.009f);
  EXPECT_EQ(label->text, "0.90%");
  world.AdvanceRealTime(0.02, frame);
  EXPECT_EQ(label->text, "1.80%");
  world.AdvanceRealTime(0.02 * 109, frame);  // 111 steps
  EXPECT_LT(gauge->fillAmount, 1.0f);
  EXPECT_EQ(label->text, "99.90%");
  EXPECT_TRUE(game->fuelPanel->ActiveSelf());
  EXPECT_TRUE(game->fuelCoroutine.IsRunning());
  world.AdvanceRealTime(0.02, frame);  // the 112th passes 1 and is clamped
  EXPECT_FLOAT_EQ(gauge->fillAmount, 1.0f);
  EXPECT_EQ(label->text, "100.00%");
  EXPECT_FALSE(game->fuelPanel->ActiveSelf());
  EXPECT_FALSE(game->fuelCoroutine.IsRunning());

  // The gauge is never reset: a second station starts full and ends at its first step.
  game->FuelSystemActivate();
  EXPECT_TRUE(game->fuelPanel->ActiveSelf());
  world.AdvanceRealTime(0.025, frame);
  EXPECT_FALSE(game->fuelPanel->ActiveSelf());
  EXPECT_EQ(label->text, "100.00%");
  EXPECT_EQ(AppDataManager::COINS(world), 200);
}

class DeliveryTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeliveryTest, ShowsTheRigThenStowsEachHoseAndHidesEverythingInRealTime) {
  const int hoses = GetParam();
  truck.hoses = hoses;
  StartLevel();
  SceneObject* rig = game->Truck()->fuelNull.Get();
  ASSERT_NE(rig, nullptr);
  ASSERT_EQ(static_cast<int>(rig->ChildCount()), hoses);
  SceneObject* panel = &game->fuelTankPanel->Object();
  RunUntil(0.5);  // past the start's time-scale guard
  const double startedAt = SinceStart();
  game->Add_Fuel_In_Tank();
  world.time.timeScale = 0.0f;
  EXPECT_TRUE(rig->ActiveSelf());
  EXPECT_TRUE(panel->ActiveSelf());

  auto flowsShown = [&] {
    int shown = 0;
    for (auto& hose : rig->Children()) shown += hose->Find("Nozzle/Flow")->ActiveSelf() ? 1 : 0;
    return shown;
  };
  auto hosesOut = [&] {
    int out = 0;
    for (auto& hose : rig->Children()) out += hose->GetComponent<Animator>()->GetBool("FuelOut") ? 1 : 0;
    return out;
  };
  RunUntil(startedAt + 5.9);
  EXPECT_EQ(flowsShown(), hoses);
  EXPECT_EQ(hosesOut(), 0);
  RunUntil(startedAt + 6.1);
  EXPECT_EQ(flowsShown(), 0);
  EXPECT_EQ(hosesOut(), hoses);
  EXPECT_TRUE(rig->ActiveSelf());
  EXPECT_EQ(world.time.timeScale, 0.0f);
  RunUntil(startedAt + 8.4);
  EXPECT_TRUE(rig->ActiveSelf());
  RunUntil(startedAt + 8.6);
  EXPECT_FALSE(rig->ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(world.time.timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, DeliveryTest, ::testing::Values(2, 0));

}  // namespace
}  // namespace rr::testing
