// The failed, revive and pause screens in the game's own gameplay scene: why the run failed, the
// exact revive price, the revive by video only after a watched one, giving up, leaving a frozen
// world, and a pause that gives everything back.
#include <cmath>
#include <string>

#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "run/FailZone.h"
#include "run/TruckController.h"
#include "scenes/GamePlayFixture.h"
#include "services/ZorSceneLoader.h"
#include "ui/screens/Screen_Revive.h"

namespace rr::test {
namespace {

// Brings runs of the real gameplay scene to a failed, revive or pause screen, then checks the
// screens, coins, clock and time scale after a button is tapped. A run is failed through TimeOut
// or by handing a fail zone straight to the truck. OpenRevive goes on from the failed screen, so
// TimeOut has to come before it. The long waits are in real time because a failed world can stand
// at time scale 0. The PauseScreen tests need no helpers of their own and look at what a pause
// holds and gives back.
class FailScreens : public GamePlayFixture {
 protected:
  // The level timer runs out: the failed screen opens 1.5 s of real time later.
  void TimeOut() {
    Gm().timer = 1.0f;
    // 1.2 s lets the last second of the clock run out, and 1.6 s covers the 1.5 s before the
    // screen opens.
    world.AdvanceRealTime(1.2 + 1.6);
    ASSERT_EQ(Top(), "Lose");
  }
  void OpenRevive() {
    ASSERT_TRUE(Tap("Lose/Continue"));
    ASSERT_EQ(Top(), "Revive");
  }
};

TEST_F(FailScreens, ATimeOutSaysWhyAndShowsNoTimeLeftAndNoBestTime) {
  Start();
  // Sounds are counted from here, so a fail sound played before the time-out cannot satisfy the
  // check below.
  const int failSounds = Plays("fail");
  TimeOut();
  EXPECT_EQ(TextAt("Lose/Panel/Reason"), "Time's up");
  EXPECT_EQ(TextAt("Lose/Panel/Time"), "00:00:00");
  EXPECT_EQ(TextAt("Lose/Panel/Best"), "00:00:00");
  EXPECT_EQ(TextAt("Lose/Panel/Level"), "1");
  EXPECT_EQ(TextAt("Lose/Panel/CoinsGained"), "0");
  EXPECT_EQ(Plays("fail"), failSounds + 1);
  EXPECT_EQ(Pulses(HapticKind::Failure), 1);
}

TEST_F(FailScreens, AFailZoneSaysItsOwnWordsAndAHurdleSaysSo) {
  Start("easy:2");
  SceneObject* zone = nullptr;
  for (SceneObject* o : world.FindObjectsWithTag("Fail")) zone = o;
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(zone->GetComponent<FailZone>(), nullptr);
  // The trigger handler is called directly, so the truck need not be driven into the zone.
  Gm().vehicle->GetComponent<TruckController>()->OnTriggerEntered(*zone);
  EXPECT_EQ(world.time.timeScale, 0.0f);
  // The zone has set the time scale to 0, so this passes only if the delay before the failed
  // screen runs on real time.
  world.AdvanceRealTime(1.6);
  ASSERT_EQ(Top(), "Lose");
  EXPECT_EQ(TextAt("Lose/Panel/Reason"), "You drove into the ravine");

  // A later cause does not replace the first.
  Gm().LevelFailed(GameManager::kFailHurdle);
  EXPECT_EQ(Gm().failReason, "You drove into the ravine");
}

TEST_F(FailScreens, TheRevivePriceIsExact) {
  struct Row {
    int balance;
    bool revives;
    int left;
  };
  // Exactly the price leaves 0, one coin short is refused and keeps all 1999, and 5000 leaves
  // 3000.
  for (const Row r : {Row{2000, true, 0}, Row{1999, false, 1999}, Row{5000, true, 3000}}) {
    SCOPED_TRACE(r.balance);
    Start();
    TimeOut();
    OpenRevive();
    EXPECT_EQ(TextAt("Revive/Panel/ReviveCoins/Price"), "2000");
    // The balance is set after the revive screen is open, so the tap has to read the coins as they
    // are then.
    store->SetInt("COINS", r.balance);
    world.time.timeScale = 0.0f;  // as after a fail zone
    const int presses = Plays("button");
    const int pulses = Pulses(HapticKind::MediumImpact);
    ASSERT_TRUE(Tap("Revive/Panel/ReviveCoins"));
    EXPECT_EQ(Coins(), r.left);
    EXPECT_EQ(Plays("button"), presses + 1);
    EXPECT_GE(Pulses(HapticKind::MediumImpact), pulses + 1);
    if (r.revives) {
      EXPECT_EQ(Top(), "GameplayHUD");
      EXPECT_EQ(world.time.timeScale, 1.0f);
      EXPECT_FALSE(Gm().isLevelFailed);
      // The clock starts again from the full level time (its first tick comes at once), not from
      // the time left.
      const float restarted = Gm().timer;
      // TimeOut left the clock near zero, so a value this high can only come from a fresh start.
      EXPECT_GE(restarted, 89.0f);
      // Three one-second ticks fit in 3.05 s, so a clock at 89 would read 86.
      world.AdvanceRealTime(3.05);
      EXPECT_FLOAT_EQ(Gm().timer, restarted - 3.0f);
    } else {
      EXPECT_EQ(Top(), "Revive");
      EXPECT_TRUE(Gm().isLevelFailed);
    }
  }
}

TEST_F(FailScreens, TheVideoRevivesOnlyAfterAWatchedVideo) {
  // Set before Start so that no video is loaded while the scene comes up.
  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fail;
  Start();
  TimeOut();
  OpenRevive();
  const int coins = Coins();
  // One frame lets the button take its faint look for a missing video. It still accepts a tap.
  world.AdvanceFrames(1);
  EXPECT_FLOAT_EQ(Find("Canvas/Revive/Panel/ReviveVideo").GetComponent<Image>()->color.a, 0.4f);
  ASSERT_TRUE(Tap("Revive/Panel/ReviveVideo"));
  world.AdvanceRealTime(0.5);
  EXPECT_EQ(Top(), "Revive") << "no video, no revive";
  EXPECT_TRUE(Gm().isLevelFailed);

  ads->defaultLoad.outcome = ScriptedAdsSdk::Outcome::Fill;
  // The video now loads and shows but ends as skipped, which separates having been shown from
  // having been watched.
  ads->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Skip;
  VideoReady();
  ASSERT_TRUE(Tap("Revive/Panel/ReviveVideo"));
  world.AdvanceFrames(3);
  EXPECT_EQ(Top(), "Revive") << "a skipped video revives nothing";

  ads->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Complete;
  VideoReady();
  ASSERT_TRUE(Tap("Revive/Panel/ReviveVideo"));
  world.AdvanceFrames(3);
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_FALSE(Gm().isLevelFailed);
  // Compared with the balance before the first of the three tries, so neither the failed tries nor
  // the revive cost coins.
  EXPECT_EQ(Coins(), coins);
}

TEST_F(FailScreens, GivingUpReturnsToTheFailedScreen) {
  Start();
  TimeOut();
  OpenRevive();
  // The stack reads from bottom to top. The failed screen stays under the revive screen, which is
  // how giving up gets back to it.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"HudStart", "GameplayHUD", "Lose", "Revive"}));
  ASSERT_TRUE(Tap("Revive/Panel/NoThanks"));
  EXPECT_EQ(Top(), "Lose");
  // Being on top of the stack is not enough, since the failed screen must also be visible again.
  EXPECT_TRUE(Find("Canvas/Lose").ActiveInHierarchy());
  EXPECT_FALSE(Find("Canvas/Revive").ActiveInHierarchy());
}

TEST_F(FailScreens, LeavingAFrozenWorldRunsItAgainAndChangesTheSceneAfterTheTransition) {
  struct Row {
    const char* button;
    const char* scene;
  };
  for (const Row r : {Row{"Lose/Restart", "GamePlay"}, Row{"Lose/Home", "MainMenu"},
                      Row{"Revive/Panel/Restart", "GamePlay"}}) {
    SCOPED_TRACE(r.button);
    Start();
    TimeOut();
    // True when the path begins with Revive; the two Lose buttons are already on the open screen.
    if (std::string(r.button).rfind("Revive", 0) == 0) OpenRevive();
    world.time.timeScale = 0.0f;
    ASSERT_TRUE(Tap(r.button));
    // Checked right after the tap, before any time passes: the world must run again at once, not
    // when the new scene arrives.
    EXPECT_EQ(world.time.timeScale, 1.0f);
    // At 1.9 s the old scene and the screen that was tapped are still there; 0.2 s more takes it
    // past the change.
    world.AdvanceRealTime(1.9);
    EXPECT_NE(GameManager::Instance, nullptr);
    // The part before the first slash is the screen's name, so Revive/Panel/Restart gives Revive.
    EXPECT_EQ(Top(), std::string(r.button).substr(0, std::string(r.button).find('/')));
    world.AdvanceRealTime(0.2);
    EXPECT_EQ(world.ActiveScene(), r.scene);
    if (std::string(r.scene) == "GamePlay") {
      // The new scene needs a frame before its level can be read.
      world.AdvanceFrames(1);
      EXPECT_EQ(GameManager::Instance->currentLevel, Content().FindLevel("easy:1"));
      EXPECT_FALSE(GameManager::Instance->isLevelFailed);
    }
  }
}

class PauseScreen : public GamePlayFixture {};

TEST_F(PauseScreen, ResumeGivesBackTheTimerTheSoundsAndTheSpeed) {
  Start();
  CarController& car = *Gm().Car();
  car.input.throttle = 1.0f;
  world.AdvanceRealTime(5.0);
  car.input.throttle = 0.0f;
  const float speed = car.SpeedKmh();
  // A slow truck would make the 10 percent comparison after the pause meaningless.
  ASSERT_GT(speed, 15.0f);

  ASSERT_TRUE(Tap("GameplayHUD/Pause"));
  EXPECT_EQ(Top(), "Pause");
  // A kinematic body does not move by its velocity, so the speed has to be put back on resume.
  EXPECT_TRUE(Gm().TruckBody()->isKinematic);
  EXPECT_FALSE(Gm().carAudioSource->ActiveSelf());
  const float timer = Gm().timer;
  world.AdvanceRealTime(3.0);
  EXPECT_FLOAT_EQ(Gm().timer, timer) << "the level timer stops";
  EXPECT_EQ(world.time.timeScale, 1.0f) << "a pause leaves the time scale alone";

  ASSERT_TRUE(Tap("Pause/Panel/Resume"));
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_FALSE(Gm().isPaused);
  EXPECT_FALSE(Gm().TruckBody()->isKinematic);
  EXPECT_TRUE(Gm().carAudioSource->ActiveSelf());
  // Only a few frames, so that rolling without throttle takes little off the speed.
  world.AdvanceFrames(4);
  EXPECT_NEAR(car.SpeedKmh(), speed, speed * 0.1f) << "the truck drives on at the speed it had";
  // The clock falls in whole seconds, so being more than 1 s lower takes two ticks, which 2.05 s
  // allows.
  world.AdvanceRealTime(2.05);
  EXPECT_LT(Gm().timer, timer - 1.0f) << "the level timer counts again";
}

TEST_F(PauseScreen, RestartFromThePauseStartsTheSameLevelFresh) {
  Start("easy:2");
  ASSERT_TRUE(Tap("GameplayHUD/Pause"));
  // Kept only to compare addresses after the restart; it is not dereferenced again.
  SceneObject* oldTruck = Gm().vehicle.Get();
  ASSERT_TRUE(Tap("Pause/Panel/Restart"));
  // 2.1 s covers the scene change, the single frame sets up the level, and 4.5 s lets the starting
  // count finish and the driving HUD come up.
  world.AdvanceRealTime(2.1);
  world.AdvanceFrames(1);
  world.AdvanceRealTime(4.5);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(Top(), "GameplayHUD");
  EXPECT_NE(Gm().vehicle.Get(), oldTruck);
  EXPECT_EQ(Gm().currentLevel, Content().FindLevel("easy:2"));
  EXPECT_FALSE(Gm().isPaused);
  EXPECT_FALSE(Gm().TruckBody()->isKinematic);
}

TEST_F(PauseScreen, SettingsOpenOverThePauseAndCloseBackToIt) {
  Start("easy:1");
  ASSERT_TRUE(Tap("GameplayHUD/Pause"));
  ASSERT_TRUE(Tap("Pause/Panel/Settings"));
  EXPECT_EQ(Top(), "Settings");
  EXPECT_TRUE(Gm().isPaused) << "the level stays paused behind the settings";
  ASSERT_TRUE(Tap("Settings/Panel/Close"));
  EXPECT_EQ(Top(), "Pause");
  ASSERT_TRUE(Tap("Pause/Panel/Resume"));
  EXPECT_FALSE(Gm().isPaused);
}

}  // namespace
}  // namespace rr::test
