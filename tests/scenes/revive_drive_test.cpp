// A failed run that is revived drives on: whatever failed it (a fail zone, a hurdle, the clock),
// the revived rig stands at rest on the route, clear of what failed it, with its engine running and
// its drag as it was, and the player's keys take it to 20 km/h. While the run is failed the keys
// do not reach the rig. A stuck rig is offered the way back on the road, by the HUD, the pause
// screen and a key.
#include <cmath>
#include <string>

#include "platform/camera/ChaseCamera.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/LevelHandler.h"
#include "run/TruckController.h"
#include "scenes/GamePlayFixture.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/TopBar.h"
#include "ui/screens/Screen_GameplayHUD.h"

namespace rr::test {
namespace {

class ReviveDrive : public GamePlayFixture {
 protected:
  CarController& Car() { return *Gm().Car(); }
  SceneObject& Truck() { return *Gm().vehicle; }
  Vec3 Position() { return Truck().transform.Position(); }
  void Hold(Key key, bool down) {
    world.input.SetKey(key, down);
    world.AdvanceFrames(1);
  }
  void PlaceTruck(Vec3 at, float yaw) {
    Truck().transform.SetPositionAndRotation(at + Vec3(0.0f, 0.3f, 0.0f), QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
    Gm().TruckBody()->SetVelocity(Vec3(0.0f));
    world.AdvanceFrames(2);
  }
  // Holds the throttle key until the run fails, for at most `seconds`.
  bool DriveUntilFailed(double seconds) {
    world.input.SetKey(Key::Up, true);
    for (double t = 0.0; t < seconds && !Gm().isLevelFailed; t += 0.05) world.AdvanceRealTime(0.05);
    return Gm().isLevelFailed;
  }
  // The offer for coins, from the failed screen's continue button.
  void ReviveForCoins() {
    world.AdvanceRealTime(1.6);
    ASSERT_EQ(Top(), "Lose");
    store->SetInt("COINS", 5000);
    ASSERT_TRUE(Tap("Lose/Continue"));
    ASSERT_EQ(Top(), "Revive");
    ASSERT_TRUE(Tap("Revive/Panel/ReviveCoins"));
    ASSERT_EQ(Top(), "GameplayHUD");
  }
  // The direction of the route's stretch from the last point reached to the next one.
  Vec3 RouteDirection() {
    LevelHandler& route = *LevelHandler::Instance;
    const int reached = route.CurrentPointIndex() - 2;
    const Vec3 from = reached >= 0 ? route.points[static_cast<size_t>(reached)]->transform.Position()
                                   : route.vehicleSpawner->transform.Position();
    Vec3 d = route.RevealedPoint()->transform.Position() - from;
    d.y = 0.0f;
    return glm::normalize(d);
  }
  // At rest on the route, facing along it, engine running.
  void ExpectOnTheRoute() {
    world.AdvanceFrames(2);
    Vec3 forward = Truck().transform.Forward();
    forward.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(forward), RouteDirection()), 0.98f) << "facing along the route";
    EXPECT_LT(Car().SpeedKmh(), 1.0f) << "at rest";
    EXPECT_TRUE(Car().engineRunning);
    EXPECT_EQ(Car().CurrentDriver(), CarController::Driver::Count) << "nobody holds the rig";
    // The view is behind the rig at once, not swinging round from where the run failed.
    auto* camera = world.FindComponent<ChaseCamera>();
    ASSERT_NE(camera, nullptr);
    const Vec3 along = RouteDirection();
    EXPECT_NEAR(camera->FollowYaw(), glm::degrees(std::atan2(along.x, along.z)), 2.0f);
  }
  // Holds the throttle key for up to `seconds`; the best speed reached.
  float TopSpeedWithTheKeyHeld(double seconds) {
    world.input.SetKey(Key::Up, true);
    float best = 0.0f;
    for (double t = 0.0; t < seconds && best < 20.0f; t += 0.1) {
      world.AdvanceRealTime(0.1);
      best = std::max(best, Car().SpeedKmh());
    }
    world.input.SetKey(Key::Up, false);
    return best;
  }
  float Distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(ReviveDrive, EachWayToFailRevivesToARigThatDrives) {
  enum class Way { Zone, Hurdle, Time };
  struct Row {
    Way way;
    const char* reason;
  };
  for (const Row r : {Row{Way::Zone, "You drove into the water"}, Row{Way::Hurdle, "You hit the barrier"},
                      Row{Way::Time, "Time's up"}}) {
    SCOPED_TRACE(r.reason);
    Start("easy:1");
    const float drag = Gm().TruckBody()->drag;
    Vec3 failedAt{0.0f};
    if (r.way == Way::Zone) {
      // The pond lies west of the route; the truck drives into it from the east.
      PlaceTruck(Vec3(-45.0f, 0.0f, 10.0f), -90.0f);
      ASSERT_TRUE(DriveUntilFailed(12.0));
      EXPECT_FALSE(Car().engineRunning) << "the zone killed the engine";
      EXPECT_EQ(world.time.timeScale, 0.0f);
      failedAt = Vec3(-70.0f, 0.0f, 10.0f);
    } else if (r.way == Way::Hurdle) {
      PlaceTruck(Vec3(-22.0f, 0.0f, -125.0f), 0.0f);
      ASSERT_TRUE(DriveUntilFailed(12.0));
      EXPECT_FLOAT_EQ(Gm().TruckBody()->drag, 7.0f);
      failedAt = Vec3(-22.0f, 0.0f, -100.0f);
    } else {
      // The throttle is held through the end of the clock and on under the failed screens.
      world.input.SetKey(Key::Up, true);
      world.AdvanceRealTime(3.0);
      Gm().timer = 1.0f;
      ASSERT_TRUE(DriveUntilFailed(2.0));
      world.AdvanceRealTime(6.0);
      EXPECT_LT(Car().SpeedKmh(), 1.0f) << "held keys do not drive a failed run";
      const Vec3 standing = Position();
      world.AdvanceRealTime(5.0);
      EXPECT_LT(Distance(Position(), standing), 0.3f);
      failedAt = Position();
    }
    world.input.SetKey(Key::Up, false);
    world.AdvanceFrames(1);
    ASSERT_NO_FATAL_FAILURE(ReviveForCoins());
    EXPECT_EQ(TextAt("Lose/Panel/Reason"), r.reason);
    ExpectOnTheRoute();
    EXPECT_FLOAT_EQ(Gm().TruckBody()->drag, drag) << "the drag the truck had";
    EXPECT_GT(Distance(Position(), failedAt), r.way == Way::Time ? 0.0f : 20.0f) << "clear of what failed it";
    EXPECT_GE(TopSpeedWithTheKeyHeld(15.0), 20.0f);
    EXPECT_FALSE(Gm().isLevelFailed) << "driving on does not fail again";
  }
}

TEST_F(ReviveDrive, ARevivedRigWithItsTrailerStandsOnTheRouteBeforeTheFail) {
  Start("easy:1");
  // Couple the trailer at the loader, then fail in the pond off the next stretch.
  LevelHandler& route = *LevelHandler::Instance;
  route.SetTanker();
  world.AdvanceFrames(3);
  ASSERT_NE(Car().CoupledTrailer(), nullptr);
  PlaceTruck(Vec3(-45.0f, 0.0f, 10.0f), -90.0f);
  ASSERT_TRUE(DriveUntilFailed(12.0));
  world.input.SetKey(Key::Up, false);
  ASSERT_NO_FATAL_FAILURE(ReviveForCoins());
  ExpectOnTheRoute();
  SceneObject& trailer = Car().CoupledTrailer()->Object();
  EXPECT_LT(Distance(trailer.transform.Position(), Position()), 12.0f) << "the trailer comes with it";
  EXPECT_GT(Distance(trailer.transform.Position(), Vec3(-70.0f, 0.0f, 10.0f)), 30.0f);
  EXPECT_GE(TopSpeedWithTheKeyHeld(20.0), 20.0f);
}

TEST_F(ReviveDrive, AStuckRigIsOfferedTheRoadBackByTheHudThePauseScreenAndTheKey) {
  enum class How { Prompt, Pause, Key };
  for (How how : {How::Prompt, How::Pause, How::Key}) {
    SCOPED_TRACE(static_cast<int>(how));
    Start("easy:1");
    // Throttle and handbrake held: the rig stands still with the throttle on.
    PlaceTruck(Vec3(30.0f, 0.0f, -200.0f), 90.0f);
    world.input.SetKey(Key::Up, true);
    world.input.SetKey(Key::Space, true);
    world.AdvanceRealTime(2.0);
    EXPECT_FALSE(Find("Canvas/GameplayHUD/BackOnRoad").ActiveSelf()) << "not at once";
    world.AdvanceRealTime(2.5);
    EXPECT_TRUE(Find("Canvas/GameplayHUD/BackOnRoad").ActiveSelf()) << "after some seconds stuck";
    world.input.SetKey(Key::Up, false);
    world.input.SetKey(Key::Space, false);
    world.AdvanceFrames(1);
    const float timer = Gm().timer;
    if (how == How::Prompt) {
      ASSERT_TRUE(Tap("GameplayHUD/BackOnRoad"));
    } else if (how == How::Pause) {
      ASSERT_TRUE(Tap("GameplayHUD/Pause"));
      ASSERT_TRUE(Tap("Pause/Panel/BackOnRoad"));
      EXPECT_EQ(Top(), "GameplayHUD");
    } else {
      Hold(Key::Backspace, true);
      Hold(Key::Backspace, false);
    }
    EXPECT_NEAR(Gm().timer, timer - Gm().backOnRoadSeconds, 1.01f) << "a small time cost";
    ExpectOnTheRoute();
    const Vec3 next = LevelHandler::Instance->RevealedPoint()->transform.Position();
    const float behind = glm::dot(next - Position(), RouteDirection());
    EXPECT_GT(behind, 5.0f) << "behind the next point";
    EXPECT_LT(Distance(Position(), next), behind + 1.0f) << "on the route's line";
    world.AdvanceFrames(2);
    EXPECT_FALSE(Find("Canvas/GameplayHUD/BackOnRoad").ActiveSelf());
    EXPECT_GE(TopSpeedWithTheKeyHeld(15.0), 20.0f);
  }
}

class ReviveScreen : public GamePlayFixture {
 protected:
  void TimeOut() {
    Gm().timer = 1.0f;
    world.AdvanceRealTime(1.2 + 1.6);
    ASSERT_EQ(Top(), "Lose");
  }
  std::string Title() { return TopBar::Instance->text_topBarTitle->text; }
  void Press(Key key) {
    world.input.SetKey(key, true);
    world.AdvanceFrames(1);
    world.input.SetKey(key, false);
    world.AdvanceFrames(1);
  }
  std::string Ringed() {
    Button* b = Find("Canvas/FocusRing").GetComponent<FocusRing>()->Focused();
    return b ? b->Object().name : "";
  }
};

TEST_F(ReviveScreen, ItIsAFullScreenWithItsOwnTitleAndNoThanksShowsTheFailedScreenAfresh) {
  Start();
  TimeOut();
  EXPECT_EQ(Title(), "Level failed");
  const int failSounds = Plays("fail");
  ASSERT_TRUE(Tap("Lose/Continue"));
  EXPECT_FALSE(Find("Canvas/Lose").ActiveInHierarchy()) << "a full screen hides the failed screen";
  EXPECT_EQ(Title(), "Continue?");
  EXPECT_EQ(TextAt("Revive/Panel/Title"), "Continue?");
  ASSERT_TRUE(Tap("Revive/Panel/NoThanks"));
  EXPECT_EQ(Top(), "Lose");
  EXPECT_TRUE(Find("Canvas/Lose").ActiveInHierarchy());
  EXPECT_EQ(Title(), "Level failed") << "the title goes with its screen";
  EXPECT_EQ(Plays("fail"), failSounds + 1) << "the failed screen plays its sound again";
}

TEST_F(ReviveScreen, TheFocusRingStartsOnAButtonThePlayerCanUse) {
  struct Row {
    int coins;
    bool video;
    const char* first;
  };
  // In this order: a video once loaded stays ready for the later rows.
  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fail;
  for (const Row r : {Row{500, false, "NoThanks"}, Row{5000, false, "ReviveCoins"}, Row{500, true, "ReviveVideo"}}) {
    SCOPED_TRACE(r.first);
    if (r.video) ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fill;
    Start();
    store->SetInt("COINS", r.coins);
    if (r.video) VideoReady();
    TimeOut();
    ASSERT_TRUE(Tap("Lose/Continue"));
    world.AdvanceFrames(1);
    Press(Key::Down);
    EXPECT_EQ(Ringed(), r.first);
  }
}

TEST_F(ReviveScreen, TheTimersRedAlertEndsWithTheRevive) {
  Start();
  Gm().timer = 21.0f;
  world.AdvanceRealTime(22.6);
  ASSERT_EQ(Top(), "Lose");
  store->SetInt("COINS", 5000);
  ASSERT_TRUE(Tap("Lose/Continue"));
  ASSERT_TRUE(Tap("Revive/Panel/ReviveCoins"));
  ASSERT_EQ(Top(), "GameplayHUD");
  Screen_GameplayHUD& hud = Screen<Screen_GameplayHUD>("GameplayHUD");
  for (int i = 0; i < 8; ++i) {
    world.AdvanceRealTime(0.25);
    EXPECT_EQ(hud.text_levelTimer->color, hud.timerColor) << "at " << i;
  }
  EXPECT_EQ(hud.RunningAlerts(), 0);
}

TEST_F(ReviveScreen, PPausesTheCountdownTooAndTheCountGoesOnAfterResume) {
  world.LoadScene("GamePlay");
  LevelsManager::Instance->currentSelectedLevel = Content().FindLevel("easy:1");
  world.AdvanceFrames(1);
  world.AdvanceRealTime(2.2);
  ASSERT_EQ(Top(), "HudStart");
  Press(Key::P);
  ASSERT_EQ(Top(), "Pause");
  const float timer = Gm().timer;
  world.AdvanceRealTime(5.0);
  EXPECT_EQ(Top(), "Pause") << "the count waits";
  ASSERT_TRUE(Tap("Pause/Panel/Resume"));
  EXPECT_EQ(Top(), "HudStart");
  EXPECT_TRUE(Gm().isPaused) << "the run stays held until Go";
  world.AdvanceRealTime(1.5);
  EXPECT_EQ(Top(), "HudStart");
  EXPECT_FLOAT_EQ(Gm().timer, timer) << "the clock does not count during the count";
  world.AdvanceRealTime(2.5);
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_FALSE(Gm().isPaused);
}

}  // namespace
}  // namespace rr::test
