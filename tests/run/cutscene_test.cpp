// The loading cut scene, the animation-event hooks, the finish camera and the phone pop-up.
#include <gtest/gtest.h>

#include <cmath>

#include "GameManagerFixture.h"
#include "run/AnimationEventTrigger.h"

namespace rr::testing {
namespace {

// One case of where the cut-scene truck must appear, keyed by whether the level is a farm. The
// position is fixed here as a world coordinate because the pick point is already gone when the
// test checks it.
struct PlacementRow {
  bool farm;
  Vec3 expected;  // pick point (10, 0, 20); the cut-scene truck stands 1.5 high
};

class CutScenePlacementTest : public GameManagerTest, public ::testing::WithParamInterface<PlacementRow> {};

TEST_P(CutScenePlacementTest, TheCutSceneTruckTakesOverAtThePickPoint) {
  level.farm = GetParam().farm;
  StartLevel();
  RunUntil(1.0);
  ASSERT_NE(Handler(), nullptr);
  SceneObject* pick = Handler()->pickPoint.Get();
  ASSERT_NE(pick, nullptr);
  SceneObject* dummy = cutSceneTrucks[1];  // the selected truck is the second of the list
  // Taken just before the call, so the later waits count from the request and not from the level
  // start.
  const double at = SinceStart();
  game->ShowCutScene();
  EXPECT_TRUE(game->TruckBody()->isKinematic);

  // The two trucks swap between 0.5 and 0.7 s after the call. Until then the player's truck stays
  // visible, though its body is already kinematic.
  RunUntil(at + 0.5);
  EXPECT_TRUE(Truck()->ActiveSelf());
  EXPECT_FALSE(dummy->ActiveSelf());

  RunUntil(at + 0.7);
  EXPECT_FALSE(Truck()->ActiveSelf());
  EXPECT_TRUE(dummy->ActiveSelf());
  EXPECT_FALSE(cutSceneTrucks[0]->ActiveSelf());
  EXPECT_NEAR(glm::distance(dummy->transform.Position(), GetParam().expected), 0.0f, 1e-4f);
  EXPECT_NEAR(dummy->transform.EulerAngles().y, level.pickYaw, 1e-3f);
  // The reference reads null once its object is destroyed, so the raw pick pointer fetched earlier
  // must not be used from here on.
  EXPECT_EQ(Handler()->pickPoint.Get(), nullptr);  // removed from the level
  auto& trailers = dummy->GetComponent<DummyTruckHandler>()->dummyTrailerList;
  // Exactly one trailer may show, the one whose list position equals the OilTanker value, so the
  // list order has to match the Loaders enum.
  for (int k = 0; k < kLoaderCount; ++k)
    EXPECT_EQ(trailers[static_cast<size_t>(k)]->ActiveSelf(), k == static_cast<int>(Loaders::OilTanker)) << k;
  EXPECT_TRUE(Handler()->cutSceneTimeLine->ActiveSelf());
}

// Measured from the pick point (10, 0, 20), the farm case is shifted by (-2.2, 0, -2) and stays at
// ground height, while the other is shifted by (0, 1.5, 3), raised by the truck's own height.
INSTANTIATE_TEST_SUITE_P(Levels, CutScenePlacementTest,
                         ::testing::Values(PlacementRow{true, {7.8f, 0.0f, 18.0f}},
                                           PlacementRow{false, {10.0f, 1.5f, 23.0f}}));

TEST_F(GameManagerTest, TheTimelinesEndEventLoadsTheCargoAndGivesTheTruckBackOnce) {
  StartLevel();
  RunUntil(1.0);
  SceneObject* truckObject = Truck();
  const Vec3 parkedAt = truckObject->transform.Position();
  const int pointBefore = Handler()->CurrentPointIndex();
  game->ShowCutScene();
  // This is 0.8 s after the call, past the swap at 0.7 s at the latest, so the event arrives while
  // the dummy truck stands in.
  RunUntil(1.8);
  // With the engine off beforehand, finding it running afterwards proves that the event started
  // it.
  game->Car()->KillEngine();

  auto& trigger = world.CreateObject("Timeline Events").AddComponent<AnimationEventTrigger>();
  trigger.CutScene_EventTrigger();
  EXPECT_TRUE(game->isCutSceneEnded);
  EXPECT_TRUE(game->Car()->engineRunning);
  EXPECT_TRUE(game->Truck()->currentLoadingObject.oilLoadingObjects[0]->ActiveSelf());
  EXPECT_FALSE(game->currentLevelObject->FindChild("Waiting Cargo")->ActiveSelf());
  EXPECT_EQ(Handler()->CurrentPointIndex(), pointBefore + 1);
  EXPECT_FALSE(cutSceneTrucks[1]->ActiveSelf());
  EXPECT_TRUE(truckObject->ActiveSelf());
  EXPECT_FALSE(game->TruckBody()->isKinematic);
  EXPECT_NEAR(glm::distance(truckObject->transform.Position(), parkedAt), 0.0f, 1e-4f);

  // A later event of the same timeline changes nothing.
  game->Car()->KillEngine();
  // The engine was stopped again so that a repeated event would give itself away, either by
  // restarting it or by moving the point index to pointBefore + 2.
  trigger.CutScene_EventTrigger();
  EXPECT_EQ(Handler()->CurrentPointIndex(), pointBefore + 1);
  EXPECT_FALSE(game->Car()->engineRunning);
}

TEST_F(GameManagerTest, AnOilPipesAnimationEventShowsItsFlow) {
  StartLevel();
  struct Row {
    AnimatedObject kind;
    bool flowShown;
  };
  SceneObject& pipe = world.CreateObject("Oil Pipe");
  SceneObject& flow = pipe.CreateChild("Nozzle").CreateChild("Flow");
  auto& trigger = pipe.AddComponent<AnimationEventTrigger>();
  // The first row uses a kind other than OilPipe and must leave the flow hidden.
  for (const Row& row : {Row{static_cast<AnimatedObject>(1), false}, Row{AnimatedObject::OilPipe, true}}) {
    // Hidden again for each row, so a flow shown by one row can't carry over into the next.
    flow.SetActive(false);
    trigger.currentAnimatedObject = row.kind;
    trigger.CallEnventTrigger();
    EXPECT_EQ(flow.ActiveSelf(), row.flowShown) << static_cast<int>(row.kind);
  }
}

TEST_F(GameManagerTest, TheFinishCameraTakesTheLevelsSecondChildPose) {
  StartLevel();
  game->FinishCameraActivate();
  const Transform& cam = game->finishCamera->Object().transform;
  EXPECT_NEAR(glm::distance(cam.Position(), level.finishCamera), 0.0f, 1e-4f);
  const Quat pose = QuatFromEuler({20.0f, level.finishCameraYaw, 0.0f});
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
  // and only its size counts.
  EXPECT_NEAR(std::abs(glm::dot(cam.Rotation(), pose)), 1.0f, 1e-5f);
  EXPECT_FALSE(game->driving_Camera->Object().ActiveSelf());
}

TEST_F(GameManagerTest, ThePhonePopUpTogglesTwoSecondsAfterEachCall) {
  StartLevel();
  world.time.timeScale = 0.0f;  // the slides run in real time
  SceneObject& phone = game->image_MobileScreen->Object();
  const double at = SinceStart();
  // Each call toggles on its own two-second delay: this one shows the phone at 2.0 s, and the one
  // made at 1.0 s hides it at 3.0 s.
  game->MobileScreenEnable_Disable();
  RunUntil(at + 1.0);
  game->MobileScreenEnable_Disable();

  RunUntil(at + 1.9);
  EXPECT_FALSE(game->isMobileEnabled);
  EXPECT_FLOAT_EQ(phone.transform.Position().y, 900.0f);
  // Caught in mid-slide, 0.2 s after the toggle: the flag has already changed while the height is
  // still between 900 (hidden) and 300 (shown).
  RunUntil(at + 2.2);
  EXPECT_TRUE(game->isMobileEnabled);
  EXPECT_GT(phone.transform.Position().y, 300.0f);
  EXPECT_LT(phone.transform.Position().y, 900.0f);
  RunUntil(at + 2.5);
  EXPECT_FLOAT_EQ(phone.transform.Position().y, 300.0f);
  EXPECT_EQ(SoundPlays(SoundType::MessageNotification), 1);
  RunUntil(at + 3.5);
  EXPECT_FALSE(game->isMobileEnabled);
  EXPECT_FLOAT_EQ(phone.transform.Position().y, 900.0f);
  // The count stays at 1 because only showing the phone plays the notification; hiding it is
  // silent.
  EXPECT_EQ(SoundPlays(SoundType::MessageNotification), 1);
}

TEST_F(GameManagerTest, DismissingThePhoneWhileHiddenSendsItOffScreenAgain) {
  StartLevel();
  SceneObject& phone = game->image_MobileScreen->Object();
  // Placed halfway between the shown and hidden heights, so reaching 900 proves that the dismissal
  // moved it.
  phone.transform.SetPosition({0.0f, 600.0f, 0.0f});
  const double at = SinceStart();
  game->MobileDisbaled();
  EXPECT_FALSE(game->isMobileEnabled);
  // Well under the toggle's two seconds, so a dismissal must slide the phone out without that
  // delay.
  RunUntil(at + 0.45);
  EXPECT_FLOAT_EQ(phone.transform.Position().y, 900.0f);
  EXPECT_FALSE(game->isMobileEnabled);
  EXPECT_EQ(SoundPlays(SoundType::MessageNotification), 0);
}

}  // namespace
}  // namespace rr::testing
