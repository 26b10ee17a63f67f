// The controller of one level run: spawns the selected level and truck, runs the level timer,
// holds the run state the HUD and screens read, and ends the run with the win or the fail
// sequence. It also runs the fuel-station and fuel-delivery sequences, the loading cut scene, the
// finish camera and the phone pop-up. One per load of the gameplay scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelsList.h"
#include "progress/VehicleList.h"
#include "run/RunEvents.h"
#include "run/RunResult.h"
#include "run/RunTuning.h"

namespace rr {

class CarController;
class RigidBody;
class TruckController;

class GameManager : public Component {
 public:
  static inline Ref<GameManager> Instance;
  // Developer builds (the --dev switch): the W key completes any level. Off in the player's game,
  // where W is a driving key.
  static inline bool developerMode = false;

  // --- run state, set by the code ---
  LevelRef currentLevel;
  VehicleRef currentVehicle;
  // Position of currentVehicle in the vehicle list; picks the matching cut-scene truck.
  int currentSelectedTruckIndex = 0;
  Ref<SceneObject> currentLevelObject;
  // The spawned truck; the rest of the run reaches the truck through here.
  Ref<SceneObject> vehicle;
  // The truck's "All Audio Sources" child.
  Ref<SceneObject> carAudioSource;
  // Seconds left.
  float timer = 0.0f;
  bool isPaused = false;
  bool isLevelComplete = false;
  bool isLevelFailed = false;
  // Coins picked up on the route, tuning.coinValue each; not part of the level's coin reward.
  int collectedCoin = 0;
  RoutineHandle fuelCoroutine;
  bool isMobileEnabled = false;
  bool isCutSceneEnded = false;

  // --- references and settings made in the scene ---
  // The tuned numbers of the run (stars, rewards, coins, timer alert, fuel, parking, win effect).
  RunTuning tuning;
  // Marker moved to the truck's spawn pose.
  Ref<SceneObject> currentPosition;
  Ref<SceneObject> winingParticles;
  Ref<AudioSource> reverseSoundEffect;
  Ref<AudioSource> indicatorSound;
  Ref<Text> text_instructionText;
  Ref<Image> pickFillBar;
  Ref<Image> dragHand;
  Ref<SceneObject> gearDownButton;
  // Coins for one fuel fill.
  float fuelPrice = 150.0f;
  Ref<SceneObject> fuelPanel;
  Ref<Image> fuelProgressBar;
  Ref<Text> text_FuelProgress;
  Ref<Image> fuelTankPanel;
  // One cut-scene truck per vehicle-list position, hidden until used.
  std::vector<Ref<SceneObject>> cutSceneTrucks;
  Ref<Camera> finishCamera;
  Ref<Camera> driving_Camera;
  Ref<Image> image_MobileScreen;
  Ref<SceneObject> transform_MobileEnable;
  Ref<SceneObject> transform_MobileDisable;

  // --- ending the run ---
  // Once per run: the win effect and sounds, then, 2.5 s of real time later, the run's result and
  // the win screen showing it.
  void LevelCompleted();
  // Ignored once the level is complete; opens the fail screen 1.5 s of real time later. The reason
  // is what the fail screen and the run events tell the player; the first one of a run stands.
  void LevelFailed(const std::string& reason = {});
  void PauseGame() { isPaused = true; }
  void ResumeGame() { isPaused = false; }
  // Continues a failed run with the full level time on the clock: the engine runs again, a
  // hurdle's drag is gone and the rig stands at rest on the route before where it failed.
  void ReviveGame();

  // --- back on the road ---
  // A running rig (not failed, not won) is put at rest on the route behind the next point, facing
  // along it, for backOnRoadSeconds off the clock.
  void BackOnTheRoad();
  float backOnRoadSeconds = 10.0f;
  // From stuckOfferSeconds of throttle held with the rig standing still, the HUD offers the way
  // back onto the road.
  bool OffersBackOnTheRoad() const { return stuckSeconds >= stuckOfferSeconds; }
  float stuckOfferSeconds = 4.0f;
  // Puts the rig (a coupled trailer with it) at rest on the route before `limit`: on the stretch
  // from the last point reached to the next one, clear of fail zones, hurdles and other zones.
  void PlaceRigOnRoute(const Vec3& limit);

  // Why the run failed ("" while it has not).
  std::string failReason;
  static constexpr const char* kFailTimeUp = "Time's up";
  static constexpr const char* kFailHurdle = "You hit the barrier";
  static constexpr const char* kFailZone = "You drove into the water";

  // The pause holds the truck: its sounds off and its body out of the simulation, with its speed
  // kept. Unfreezing undoes both and gives the truck (and a coupled trailer) that speed back.
  void FreezeTruck();
  void UnfreezeTruck();

  // The coin reward: every read draws a new random part. The win reads it once, into the result.
  int EarnCoins();
  // The result of this run, from the moment the win screen opens (empty before, and in a run that
  // did not win).
  const std::optional<RunResult>& Result() const { return result; }
  // 1 to 3, from the share of the level time that is left.
  int AchievedStars() const;
  // "HH:MM:SS" of the seconds rounded to the millisecond.
  static std::string FormatToTimeString(float seconds);

  // A VehicleControlType value (1 buttons, 2 steering wheel, 3 tilt); others change nothing.
  void VehicleControls(int currentControl);
  // 0 buttons, 1 tilt, 2 steering wheel, 3 joystick; others change nothing.
  void SetMobileController(int index);
  void CoinsPicked() {
    collectedCoin += tuning.coinValue;
    Tell(RunEvents::Kind::CoinPicked);
  }

  // The truck's gearbox calls these when reversing starts and stops.
  void PlayReverseSound();
  void StopReverseSound();
  // The dashboard indicators call these when they switch on (any state) and off.
  void PlayIndicatorSound();
  void StopIndicatorSound();

  // --- fuel ---
  // A fuel station: charges fuelPrice coins and fills the gauge; nothing when coins are short.
  void FuelSystemActivate();
  // A fuel delivery: the truck's rig and the delivery panel for 8.5 s of real time.
  void Add_Fuel_In_Tank();

  // --- cut scene and finish ---
  // Freezes the truck and, 0.6 s later, plays the loading cut scene with the cut-scene truck.
  void ShowCutScene();
  // The cut scene's closing event: loads the cargo and gives the truck back. Once per run.
  void EndCutScene();
  // Moves the finish camera to the level's finish pose and hides the driving camera.
  void FinishCameraActivate();
  // Toggles the phone pop-up 2 s after the call.
  void MobileScreenEnable_Disable();
  // Slides the phone pop-up off screen at once.
  void MobileDisbaled();

  // Parts of the spawned truck (nullptr without a truck).
  CarController* Car() const;
  RigidBody* TruckBody() const;
  TruckController* Truck() const;
  // The cut-scene truck of the selected vehicle, or nullptr.
  SceneObject* CutSceneTruck() const;
  // Index of the running level in its mode's list (0 for free levels and without a catalogue).
  int LevelIndex() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  // Gives a truck that leaves the pause its speed back, once the body is in the simulation again.
  void OnPhysicsStep() override;

 private:
  void SpawnLevel();
  void SpawnVehicle();
  void StartLevelTimer();
  void LogLevelEvent(const char* what) const;

  TimedRoutine TimeScaleGuard();
  TimedRoutine LevelTimer();
  TimedRoutine OpenLevelWinScreen();
  // Draws the coin reward and judges the record against the level's stored best time left.
  RunResult DecideResult();

 public:
  // Stores a won run whole, in one commit: the record (when it is one), the stars, the next
  // level's unlock and the coin reward. The top bar hears of the coins when the win screen pays
  // them out. False when the commit failed: then none of it is stored and the player is told.
  bool StoreResult(const RunResult& won);

 private:
  void Tell(RunEvents::Kind kind) const;
  // A fail or a win: the player's controls no longer reach the rig, which stands on its handbrake.
  void HoldRig();
  void ReleaseRig();
  void WatchForStuck();
  TimedRoutine WinFire();
  TimedRoutine FailDelay();
  TimedRoutine AddFuel();
  TimedRoutine AddFuelInTank();
  TimedRoutine CutSceneDelay();
  TimedRoutine MobileScreenToggle();
  void MoveMobileScreen(const Ref<SceneObject>& anchor);

  RoutineHandle levelTimer;
  float stuckSeconds = 0.0f;
  // Where the truck was when the run failed.
  Vec3 failPosition{0.0f};
  std::optional<RunResult> result;
  struct HeldSpeed {
    Vec3 truck{0.0f}, truckSpin{0.0f}, trailer{0.0f}, trailerSpin{0.0f};
    bool held = false;
    int stepsUntilRestore = 0;
  } heldSpeed;
  // The finish camera's pose: the level's second child as it was spawned.
  bool hasFinishPose = false;
  Vec3 finishPosition{0.0f};
  Quat finishRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rr
