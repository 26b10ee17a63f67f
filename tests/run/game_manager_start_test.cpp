// Scene start of the level controller: what it spawns where, the controls it applies, the first
// tick and the guard that keeps the time scale at 1 while the scene settles.
#include <gtest/gtest.h>

#include "GameManagerFixture.h"
#include "platform/audio/AudioListener.h"

namespace rr::testing {
namespace {

TEST_F(GameManagerTest, SceneStartSpawnsTheSelectedLevelAndTruckAndStartsTheRun) {
  level.type = LevelType::EASY;
  level.index = 2;
  level.levelTime = 80.0f;
  store->SetInt("CURRENT_CONTROLS", static_cast<int>(VehicleControlType::TILT));
  // Left over from the menu: a paused audio listener and a stopped game.
  AudioListener::SetPaused(world, true);
  world.time.timeScale = 0.0f;
  StartLevel();
  EXPECT_FALSE(AudioListener::IsPaused(world));
  EXPECT_EQ(world.time.timeScale, 1.0f);

  EXPECT_EQ(game->currentLevel, levels->easyLevels.At(2));
  EXPECT_EQ(game->currentVehicle, vehicles->vehicleList.At(1));
  EXPECT_EQ(game->currentSelectedTruckIndex, 1);
  ASSERT_NE(game->currentLevelObject.Get(), nullptr);
  EXPECT_EQ(game->currentLevelObject->name, "Level");

  // At the route handler's spawner, raised 0.3, facing like the level's first child.
  SceneObject* truck = Truck();
  ASSERT_NE(truck, nullptr);
  EXPECT_NEAR(glm::distance(truck->transform.Position(), level.spawner + Vec3(0.0f, 0.3f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(truck->transform.EulerAngles().y, level.spawnYaw, 1e-3f);
  EXPECT_NEAR(glm::distance(marker->transform.Position(), truck->transform.Position()), 0.0f, 1e-4f);
  EXPECT_NEAR(marker->transform.EulerAngles().y, level.spawnYaw, 1e-3f);
  EXPECT_EQ(game->carAudioSource.Get(), truck->FindChild("All Audio Sources"));
  EXPECT_EQ(game->Car()->mobileMode, MobileControlMode::GyroTilt);

  // The first tick runs at once; the HUD opened un-paused, so it counted.
  EXPECT_FLOAT_EQ(game->timer, 79.0f);
  EXPECT_EQ(events, std::vector<std::string>{"Level2Started"});

  // The truck grows to the saved-data manager's vehicle size over half a second.
  RunUntil(0.25);
  const float midway = truck->transform.LocalScale().x;
  EXPECT_GT(midway, 1.0f);
  EXPECT_LT(midway, 1.3f);
  RunUntil(0.6);
  EXPECT_FLOAT_EQ(truck->transform.LocalScale().x, 1.3f);
  EXPECT_FLOAT_EQ(truck->transform.LocalScale().z, 1.3f);

  // A second controller in the scene neither takes over nor goes away.
  Ref<SceneObject> other(world.CreateObject("Another GameManager"));
  other->AddComponent<GameManager>();
  world.AdvanceFrames(2);
  EXPECT_EQ(GameManager::Instance.Get(), game);
  EXPECT_TRUE(other);
}

TEST_F(GameManagerTest, TheTimeScaleIsPutBackToOneUntilFourTenthsOfASecondIn) {
  StartLevel();
  struct Row {
    double knockedDownAt;
    bool restored;
  };
  for (const Row& row : {Row{0.05, true}, Row{0.15, true}, Row{0.25, true}, Row{0.35, true}, Row{0.45, false}}) {
    RunUntil(row.knockedDownAt);
    world.time.timeScale = 0.0f;
    RunUntil(row.knockedDownAt + 0.1);
    EXPECT_EQ(world.time.timeScale, row.restored ? 1.0f : 0.0f) << "knocked down at " << row.knockedDownAt;
  }
}

TEST_F(GameManagerTest, DrivingControlsMapToTheMobileModes) {
  StartLevel();
  CarController* car = game->Car();
  ASSERT_NE(car, nullptr);
  struct Row {
    bool bySetting;  // VehicleControls (saved setting) or SetMobileController (UI index)
    int value;
    MobileControlMode before, after;
  };
  const Row rows[] = {
      {true, 1, MobileControlMode::Joystick, MobileControlMode::TouchButtons},
      {true, 2, MobileControlMode::Joystick, MobileControlMode::SteeringWheel},
      {true, 3, MobileControlMode::Joystick, MobileControlMode::GyroTilt},
      {true, 0, MobileControlMode::Joystick, MobileControlMode::Joystick},
      {true, 4, MobileControlMode::GyroTilt, MobileControlMode::GyroTilt},
      {false, 0, MobileControlMode::Joystick, MobileControlMode::TouchButtons},
      {false, 1, MobileControlMode::Joystick, MobileControlMode::GyroTilt},
      {false, 2, MobileControlMode::Joystick, MobileControlMode::SteeringWheel},
      {false, 3, MobileControlMode::TouchButtons, MobileControlMode::Joystick},
      {false, -1, MobileControlMode::SteeringWheel, MobileControlMode::SteeringWheel},
      {false, 4, MobileControlMode::GyroTilt, MobileControlMode::GyroTilt},
  };
  for (const Row& row : rows) {
    car->mobileMode = row.before;
    if (row.bySetting)
      game->VehicleControls(row.value);
    else
      game->SetMobileController(row.value);
    EXPECT_EQ(car->mobileMode, row.after) << (row.bySetting ? "VehicleControls(" : "SetMobileController(") << row.value
                                          << ")";
  }
}

TEST_F(GameManagerTest, TheAnalyticsHookOutlivesTheSceneAndADuplicateRemovesItself) {
  StartLevel();
  ZorAnalyticsManager* first = ZorAnalyticsManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Object().SurvivesSceneLoads());
  Ref<SceneObject> duplicate(world.CreateObject("Analytics Again"));
  duplicate->AddComponent<ZorAnalyticsManager>();
  world.AdvanceFrames(1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(ZorAnalyticsManager::Instance.Get(), first);

  // The next run of the scene reports through the same hook.
  world.LoadScene("GamePlay");
  world.AdvanceFrames(1);
  EXPECT_EQ(Events("Level0Started"), 2);
}

}  // namespace
}  // namespace rr::testing
