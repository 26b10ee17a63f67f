#include "run/GameManager.h"
#include "run/GameTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/core/InputBindings.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "progress/SaveTransaction.h"
#include "progress/VehiclesManager.h"
#include "run/DummyTruckHandler.h"
#include "run/LevelHandler.h"
#include "run/RunScreens.h"
#include "run/TruckController.h"
#include "run/ZorAnalyticsManager.h"
#include "services/SavedVolume.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"

namespace rr {

namespace {

// An empty reference is skipped, so scene objects passed here are optional.
void Show(const Ref<SceneObject>& o, bool on) {
  if (auto* p = o.Get()) p->SetActive(on);
}

// Switches the whole object that carries the component, not just the component.
template <class T>
void ShowObjectOf(const Ref<T>& c, bool on) {
  if (auto* p = c.Get()) p->Object().SetActive(on);
}

void PlaySound(SoundType type) {
  if (auto* sounds = ZorSoundManager::Instance.Get()) sounds->Play(type);
}

// The saved effect volume; the truck's own sources follow it even before a sound manager exists.
float SoundVolume(World& world) { return SavedVolume::Sound.Read(world); }

// A volume of 0 is what counts as sound off; no separate switch is read here.
bool SoundEnabled(World& world) { return SoundVolume(world) > 0.0f; }

void HapticSuccess() {
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->Success();
}

void HapticFailure() {
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->Failure();
}


}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void GameManager::OnCreate() {
  // A duplicate is left alone: the first live controller stays the one everybody calls.
  KeepFirstInstance(Instance, *this);
  GetWorld().time.timeScale = 1.0f;
  AudioListener::SetPaused(GetWorld(), false);
}

void GameManager::OnStart() {
  World& world = GetWorld();
  world.time.timeScale = 1.0f;
  StartRoutine(TimeScaleGuard());

  if (auto* levels = LevelsManager::Instance.Get()) currentLevel = levels->currentSelectedLevel;
  if (auto* vehicles = VehiclesManager::Instance.Get()) {
    currentVehicle = vehicles->TakeSelectedVehicle();
    if (currentVehicle) currentSelectedTruckIndex = vehicles->GetCurrentVehicleIndex(*currentVehicle);
  }

  SpawnLevel();
  SpawnVehicle();
  VehicleControls(static_cast<int>(AppDataManager::CURRENT_CONTROLS(world)));
  StartLevelTimer();
  LogLevelEvent("Started");
}

void GameManager::SpawnLevel() {
  if (!currentLevel) return;
  SceneObject& level = currentLevel->levelTemplate.Instantiate(GetWorld());
  currentLevelObject.Reset(&level);
  // Must be set before StartLevelTimer, as the clock only counts this value down.
  timer = currentLevel->levelTime;
  // The copy stands at the template's pose, so its second child is the finish camera's pose.
  if (SceneObject* pose = level.Child(1)) {
    // The pose is copied by value, so FinishCameraActivate can use it later without needing the
    // child object.
    hasFinishPose = true;
    finishPosition = pose->transform.Position();
    finishRotation = pose->transform.Rotation();
  }
}

// The position comes from the level handler's spawner but the rotation from the level's first
// child. If either is missing, an error is logged and the truck still spawns, at the origin or
// unrotated.
void GameManager::SpawnVehicle() {
  if (!currentVehicle) return;
  World& world = GetWorld();
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  if (SceneObject* level = currentLevelObject.Get()) {
    auto* handler = level->GetComponent<LevelHandler>();
    if (handler && handler->vehicleSpawner)
      position = handler->vehicleSpawner->transform.Position();
    else
      world.log.Error("GameManager: the level \"" + level->name + "\" has no route handler with a vehicle spawner");
    if (SceneObject* facing = level->Child(0))
      rotation = facing->transform.Rotation();
    else
      world.log.Error("GameManager: the level \"" + level->name + "\" has no child giving the spawn rotation");
  }
  SceneObject& truck = currentVehicle->vehicleTemplate.Instantiate(world, position + Vec3(0.0f, 0.3f, 0.0f), rotation);
  vehicle.Reset(&truck);
  // Without a data manager the truck grows to 1.3; the size is reached over half a second, not at
  // once.
  const float size = AppDataManager::Instance ? AppDataManager::Instance->vehicleSize : 1.3f;
  TweenScale(truck, size, 0.5f);
  if (auto* marker = currentPosition.Get())
    marker->transform.SetPositionAndRotation(truck.transform.Position(), truck.transform.Rotation());
  // Kept at spawn because LevelCompleted and UnfreezeTruck switch the truck's sounds through this
  // reference instead of searching by name.
  carAudioSource.Reset(truck.FindChild(ChildNames::AllAudioSources));
}

TimedRoutine GameManager::TimeScaleGuard() {
  // Whatever else the scene's start-up does to the time scale, the run starts at normal speed.
  for (int i = 0; i < 4; ++i) {
    // Four waits cover about the first 0.4 s, and a time scale set by other code in that span is
    // overwritten. The wait is in real time because a scaled one would not end at a scale of 0.
    co_await WaitRealSeconds(0.1);
    GetWorld().time.timeScale = 1.0f;
  }
}

void GameManager::OnFrame() {
  if (developerMode && GetWorld().input.GetKeyDown(Key::W)) LevelCompleted();
  if (InputBindings::Pressed(GetWorld().input, InputAction::BackOnRoad) && !isPaused) BackOnTheRoad();
  WatchForStuck();
  // The truck's engine and effect sounds follow the sound setting.
  if (auto* car = Car()) car->soundsEnabled = SoundEnabled(GetWorld());
}

// ---------------------------------------------------------------------------------------------
// The level timer

void GameManager::StartLevelTimer() {
  // Only one timer counts: a revive right after a fail must not leave the old one running too.
  levelTimer.Stop();
  levelTimer = StartRoutine(LevelTimer());
}

TimedRoutine GameManager::LevelTimer() {
  for (;;) {
    if (!isPaused && !isLevelComplete) timer -= 1.0f;
    // Asked on every tick in the window, paused or not: the HUD restarts its alert each time.
    if (timer >= tuning.timerAlertSeconds - 1.0f && timer < tuning.timerAlertSeconds)
      if (auto* screens = RunScreens::Of(GetWorld())) screens->StartTimerAlert();
    if (timer <= 0.0f) {
      LevelFailed(kFailTimeUp);
      timer = 0.0f;
      if (auto* screens = RunScreens::Of(GetWorld())) screens->StopTimerAlert();
    }
    // Real time: the clock keeps counting at any time scale.
    co_await WaitRealSeconds(1.0);
    if (isLevelFailed) co_return;
  }
}

// ---------------------------------------------------------------------------------------------
// Win and fail

void GameManager::LevelCompleted() {
  if (isLevelComplete) return;
  isLevelComplete = true;
  StartRoutine(OpenLevelWinScreen());
  StartRoutine(WinFire());
  Show(winingParticles, true);
  PlaySound(SoundType::Win);
  Show(carAudioSource, false);
  HoldRig();
  LogLevelEvent("Completed");
  Tell(RunEvents::Kind::Completed);
}

TimedRoutine GameManager::OpenLevelWinScreen() {
  co_await WaitRealSeconds(2.5);
  GetWorld().time.timeScale = 1.0f;
  // Decided here, once: the coin reward is a random draw, and everything after shows this one.
  result = DecideResult();
  result->saved = StoreResult(*result);
  if (auto* screens = RunScreens::Of(GetWorld())) screens->OpenWin(currentLevel, *result);
  RunEvents::Tell(GetWorld(), {RunEvents::Kind::Won, this, *result});
  HapticSuccess();
  if (auto* car = Car()) car->KillEngine();
}

// The waits add up: the sound plays at about 0.2, 0.5, 1.0 and 1.2 s, all before the win screen at
// 2.5 s.
TimedRoutine GameManager::WinFire() {
  co_await WaitRealSeconds(0.2);
  PlaySound(SoundType::WinFire);
  co_await WaitRealSeconds(0.3);
  PlaySound(SoundType::WinFire);
  co_await WaitRealSeconds(0.5);
  PlaySound(SoundType::WinFire);
  co_await WaitRealSeconds(0.2);
  PlaySound(SoundType::WinFire);
}

void GameManager::LevelFailed(const std::string& reason) {
  if (isLevelComplete) return;
  if (!isLevelFailed || failReason.empty()) failReason = reason;
  if (!isLevelFailed)
    if (SceneObject* truck = vehicle.Get()) failPosition = truck->transform.Position();
  // No test of isLevelFailed: each call opens the fail screen again, which is a no-op once it is
  // on top.
  StartRoutine(FailDelay());
  LogLevelEvent("Failed");
  isPaused = true;
  isLevelFailed = true;
  HoldRig();
  RunEvents::Tell(GetWorld(), {RunEvents::Kind::Failed, this, {}, failReason});
}

TimedRoutine GameManager::FailDelay() {
  co_await WaitRealSeconds(1.5);
  if (auto* screens = RunScreens::Of(GetWorld())) screens->OpenFail();
  HapticFailure();
}

void GameManager::ReviveGame() {
  isLevelFailed = false;
  failReason.clear();
  isPaused = false;
  Tell(RunEvents::Kind::Revived);
  // The full level time, not what was left.
  timer = currentLevel ? currentLevel->levelTime : 0.0f;
  StartLevelTimer();
  RunScreens* screens = RunScreens::Of(GetWorld());
  if (screens) screens->Back();
  GetWorld().time.timeScale = 1.0f;
  // A run that can go on: what the fail did to the truck is undone, and the rig stands clear of
  // what failed it. The alert of the run out of time ends with it.
  if (auto* car = Car()) car->StartEngine();
  if (auto* truck = Truck()) truck->GiveBackDrag();
  PlaceRigOnRoute(failPosition);
  ReleaseRig();
  if (screens) screens->StopTimerAlert();
}

void GameManager::HoldRig() {
  // The handbrake alone: a held brake pedal would back the rig up once it stands.
  VehicleInput hold;
  hold.handbrake = true;
  if (auto* car = Car()) car->Offer(CarController::Driver::Hold, hold);
  stuckSeconds = 0.0f;
}

void GameManager::ReleaseRig() {
  if (auto* car = Car()) car->Release(CarController::Driver::Hold);
}

void GameManager::BackOnTheRoad() {
  if (isLevelFailed || isLevelComplete || !vehicle) return;
  LevelHandler* route = LevelHandler::Instance.Get();
  SceneObject* next = route ? route->RevealedPoint() : nullptr;
  if (!next) return;
  PlaceRigOnRoute(next->transform.Position());
  timer = std::max(0.0f, timer - backOnRoadSeconds);
  stuckSeconds = 0.0f;
  Tell(RunEvents::Kind::BackOnTheRoad);
}

void GameManager::WatchForStuck() {
  CarController* car = Car();
  const bool running = !isPaused && !isLevelFailed && !isLevelComplete;
  if (!car || !running || car->input.throttle < 0.5f || car->SpeedKmh() > 2.0f) {
    stuckSeconds = 0.0f;
    return;
  }
  stuckSeconds += static_cast<float>(GetWorld().time.realDeltaTime);
}

int GameManager::AchievedStars() const {
  const float timeLimit = currentLevel ? currentLevel->levelTime : 0.0f;
  const ModeTuning& mode = tuning.For(currentLevel ? currentLevel->type : LevelType::FREE);
  if (timeLimit * mode.threeStarPercent / 100.0f <= timer) return 3;
  if (timeLimit * mode.twoStarPercent / 100.0f <= timer) return 2;
  return 1;
}

int GameManager::EarnCoins() {
  const int index = LevelIndex();
  const ModeTuning& mode = tuning.For(currentLevel ? currentLevel->type : LevelType::FREE);
  const int perLevel = mode.rewardPerLevel;
  const int bonus = GetWorld().random.Range(mode.bonusMin, mode.bonusMax);  // bonusMin..bonusMax - 1
  return (index + 1) * perLevel + bonus * AchievedStars();
}

RunResult GameManager::DecideResult() {
  const int coins = EarnCoins();
  LevelsManager* levels = LevelsManager::Instance.Get();
  const float storedBest = levels && currentLevel ? levels->GetLevelTime(*currentLevel) : 0.0f;
  return RunResult::Judge(AchievedStars(), coins, timer, storedBest);
}

bool GameManager::StoreResult(const RunResult& won) {
  SaveTransaction save(GetWorld());
  if (LevelsManager* levels = LevelsManager::Instance.Get()) {
    if (currentLevel) {
      if (won.newRecord) levels->SetLevelTime(*currentLevel, won.timeLeft);
      levels->SetLevelStarsAchieved(*currentLevel, won.stars);
    }
    levels->LevelCompleted();
  }
  AppDataManager::AddCOINS(GetWorld(), won.coins, AppDataManager::News::Later);
  return save.Commit();
}

void GameManager::Tell(RunEvents::Kind kind) const { RunEvents::Tell(GetWorld(), {kind, this, {}}); }

std::string GameManager::FormatToTimeString(float seconds) {
  // Rounded to the millisecond, halves away from zero; whole days are dropped from the hours.
  const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
  // The division drops the milliseconds after rounding: 59.9 gives "00:00:59", but 59.9996 has
  // already rounded up to "00:01:00".
  const long long totalSeconds = ms / 1000;
  // 90061.5 s is a day, an hour, a minute and a second, and prints as "01:01:01". Integer division
  // truncates toward zero, so every nonzero part of a negative time carries its own sign: -65
  // prints as "00:-01:-05".
  const long long parts[3] = {(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += ':';
    char buffer[24];
    // At least two digits; a negative part keeps its sign in front of them.
    std::snprintf(buffer, sizeof buffer, parts[i] < 0 ? "-%02lld" : "%02lld", std::llabs(parts[i]));
    out += buffer;
  }
  return out;
}

// A result of 0 can mean the first level as well as no level or no manager, so it cannot be used
// to test whether a level is running.
int GameManager::LevelIndex() const {
  if (!currentLevel) return 0;
  if (auto* levels = LevelsManager::Instance.Get()) return levels->GetLevelIndex(*currentLevel);
  return 0;
}

// The index in the event name counts from 0: finishing the third level logs "Level2Completed".
void GameManager::LogLevelEvent(const char* what) const {
  if (auto* analytics = ZorAnalyticsManager::Instance.Get())
    analytics->LogEvent("Level" + std::to_string(LevelIndex()) + what);
}

// ---------------------------------------------------------------------------------------------
// Controls and truck sounds

void GameManager::VehicleControls(int currentControl) {
  CarController* car = Car();
  if (!car) return;
  switch (currentControl) {
    case static_cast<int>(VehicleControlType::BUTTONS): car->mobileMode = MobileControlMode::TouchButtons; break;
    case static_cast<int>(VehicleControlType::STEERING): car->mobileMode = MobileControlMode::SteeringWheel; break;
    case static_cast<int>(VehicleControlType::TILT): car->mobileMode = MobileControlMode::GyroTilt; break;
    default: break;
  }
}

void GameManager::SetMobileController(int index) {
  CarController* car = Car();
  if (!car) return;
  // These numbers are not those of VehicleControls: tilt is 1 here and 3 there, and the joystick
  // exists only here. Passing a value meant for the other method picks the wrong control.
  switch (index) {
    case 0: car->mobileMode = MobileControlMode::TouchButtons; break;
    case 1: car->mobileMode = MobileControlMode::GyroTilt; break;
    case 2: car->mobileMode = MobileControlMode::SteeringWheel; break;
    case 3: car->mobileMode = MobileControlMode::Joystick; break;
    default: break;
  }
}

void GameManager::PlayReverseSound() {
  // The volume is read when the beep starts; nothing here updates a beep that is already playing.
  const float volume = SoundVolume(GetWorld());
  if (volume <= 0.0f) return;
  if (auto* beep = reverseSoundEffect.Get()) {
    beep->Play();
    beep->volume = volume;
  }
}

void GameManager::StopReverseSound() {
  // Stops without asking the sound setting, so a beep started before the sound was turned off
  // still ends.
  if (auto* beep = reverseSoundEffect.Get()) beep->Stop();
}

void GameManager::PlayIndicatorSound() {
  if (!SoundEnabled(GetWorld())) return;
  if (auto* ticking = indicatorSound.Get()) {
    ticking->volume = SoundVolume(GetWorld());
    ticking->Play();
  }
}

void GameManager::StopIndicatorSound() {
  if (auto* ticking = indicatorSound.Get()) ticking->Stop();
}

// ---------------------------------------------------------------------------------------------
// Fuel

void GameManager::FuelSystemActivate() {
  const int balance = AppDataManager::COINS(GetWorld());
  // Compared as real numbers, charged as a whole number: a price of 150.9 needs 151 and takes 150.
  if (fuelPrice > static_cast<float>(balance)) return;
  AppDataManager::SetCOINS(GetWorld(), balance - static_cast<int>(fuelPrice));
  Show(fuelPanel, true);
  if (fuelPanel) Tell(RunEvents::Kind::FuelStationStarted);
  fuelCoroutine = StartRoutine(AddFuel());
}

TimedRoutine GameManager::AddFuel() {
  for (;;) {
    co_await WaitRealSeconds(tuning.fuelFillInterval);
    Image* gauge = fuelProgressBar.Get();
    if (!gauge) co_return;
    gauge->SetFillAmount(gauge->fillAmount + tuning.fuelFillStep);
    if (auto* label = text_FuelProgress.Get()) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(gauge->fillAmount) * 100.0);
      label->text = buffer;
    }
    if (gauge->fillAmount >= 1.0f) {
      fuelCoroutine.Stop();
      Show(fuelPanel, false);
      if (fuelPanel) Tell(RunEvents::Kind::FuelStationFull);
      co_return;
    }
  }
}

void GameManager::Add_Fuel_In_Tank() {
  ShowObjectOf(fuelTankPanel, true);
  if (fuelTankPanel) Tell(RunEvents::Kind::FuelDeliveryStarted);
  if (auto* truck = Truck()) Show(truck->fuelNull, true);
  StartRoutine(AddFuelInTank());
}

TimedRoutine GameManager::AddFuelInTank() {
  co_await WaitRealSeconds(tuning.deliverySeconds);
  TruckController* truck = Truck();
  if (SceneObject* rig = truck ? truck->fuelNull.Get() : nullptr) {
    for (const auto& hose : rig->Children()) {
      // A hose unit's first grandchild is the visible flow.
      if (SceneObject* first = hose->Child(0))
        if (SceneObject* flow = first->Child(0)) flow->SetActive(false);
      if (auto* animator = hose->GetComponent<Animator>()) animator->SetBool("FuelOut", true);
    }
  }
  co_await WaitRealSeconds(tuning.deliveryEndSeconds);
  truck = Truck();
  if (truck) Show(truck->fuelNull, false);
  GetWorld().time.timeScale = 1.0f;
  ShowObjectOf(fuelTankPanel, false);
  if (fuelTankPanel) Tell(RunEvents::Kind::FuelDelivered);
}

// ---------------------------------------------------------------------------------------------
// Cut scene, finish camera, phone pop-up

void GameManager::ShowCutScene() {
  // The body is held at once, while the truck stays visible until CutSceneDelay hides it. Unlike
  // FreezeTruck, this does not keep the speed.
  if (auto* body = TruckBody()) body->isKinematic = true;
  StartRoutine(CutSceneDelay());
}

TimedRoutine GameManager::CutSceneDelay() {
  co_await WaitRealSeconds(0.6);
  Show(vehicle, false);
  SceneObject* dummy = CutSceneTruck();
  if (dummy) dummy->SetActive(true);
  LevelHandler* handler = LevelHandler::Instance.Get();
  if (!handler) co_return;
  if (SceneObject* pick = handler->pickPoint.Get()) {
    const Vec3 p = pick->transform.Position();
    if (dummy) {
      // The offsets run along the world axes and do not turn with the pick point. For one at (10,
      // 0, 50), a farm level puts the truck at (7.8, 0, 48); other levels put it at x 10, z 53 and
      // keep the truck's own height.
      const Vec3 at = handler->isFarmLevel ? Vec3(p.x - 2.2f, p.y, p.z - 2.0f)
                                           : Vec3(p.x, dummy->transform.Position().y, p.z + 3.0f);
      dummy->transform.SetPositionAndRotation(at, pick->transform.Rotation());
    }
    // Destroyed only after its position and rotation have been used.
    GetWorld().Destroy(*pick);
  }
  if (dummy) {
    if (auto* trailers = dummy->GetComponent<DummyTruckHandler>()) {
      const size_t kind = static_cast<size_t>(handler->currentLoader);
      // A loader kind without a trailer in the list shows none; a negative value turns into a huge
      // size_t and fails the same test.
      if (kind < trailers->dummyTrailerList.size()) Show(trailers->dummyTrailerList[kind], true);
    }
  }
  Show(handler->cutSceneTimeLine, true);
}

void GameManager::EndCutScene() {
  if (isCutSceneEnded) return;
  // Never reset in this class, so a repeated closing event cannot load the cargo twice.
  isCutSceneEnded = true;
  if (auto* car = Car()) car->StartEngine();
  if (auto* handler = LevelHandler::Instance.Get()) handler->LoadTanker();
  if (SceneObject* dummy = CutSceneTruck()) dummy->SetActive(false);
  Show(vehicle, true);
  // Released last, so physics takes hold of the truck only after the cargo is loaded and the truck
  // is visible again.
  if (auto* body = TruckBody()) body->isKinematic = false;
}

void GameManager::FinishCameraActivate() {
  // Only places the camera; DrivingCameraRig switches its finish camera on right after this call.
  // Without a stored pose the camera stays where it is, but the driving camera is hidden all the
  // same.
  if (auto* cam = finishCamera.Get(); cam && hasFinishPose)
    cam->Object().transform.SetPositionAndRotation(finishPosition, finishRotation);
  ShowObjectOf(driving_Camera, false);
}

void GameManager::MobileScreenEnable_Disable() { StartRoutine(MobileScreenToggle()); }

TimedRoutine GameManager::MobileScreenToggle() {
  co_await WaitRealSeconds(2.0);
  // The state is read after the wait, not at the call, so two calls close together toggle twice
  // and cancel out.
  if (isMobileEnabled) {
    isMobileEnabled = false;
    MoveMobileScreen(transform_MobileDisable);
  } else {
    isMobileEnabled = true;
    MoveMobileScreen(transform_MobileEnable);
    PlaySound(SoundType::MessageNotification);
  }
}

void GameManager::MobileDisbaled() {
  isMobileEnabled = false;
  MoveMobileScreen(transform_MobileDisable);
}

void GameManager::MoveMobileScreen(const Ref<SceneObject>& anchor) {
  Image* image = image_MobileScreen.Get();
  SceneObject* to = anchor.Get();
  if (!image || !to) return;
  // Runs in real time so the pop-up also slides while the game's time scale is 0. The target is
  // the anchor's position at the moment of the call.
  TweenPosition(image->Object(), to->transform.Position(), 0.4f, Ease::Linear).RealTime();
}

// ---------------------------------------------------------------------------------------------
// Parts of the truck

CarController* GameManager::Car() const {
  // Searched on every call and never cached, so no pointer to a removed truck is kept.
  SceneObject* truck = vehicle.Get();
  return truck ? truck->GetComponent<CarController>() : nullptr;
}

RigidBody* GameManager::TruckBody() const {
  SceneObject* truck = vehicle.Get();
  return truck ? truck->GetComponent<RigidBody>() : nullptr;
}

TruckController* GameManager::Truck() const {
  SceneObject* truck = vehicle.Get();
  return truck ? truck->GetComponent<TruckController>() : nullptr;
}

SceneObject* GameManager::CutSceneTruck() const {
  // The range test also covers a scene with fewer cut-scene trucks than there are vehicles, and a
  // negative index.
  if (currentSelectedTruckIndex < 0 || currentSelectedTruckIndex >= static_cast<int>(cutSceneTrucks.size()))
    return nullptr;
  return cutSceneTrucks[static_cast<size_t>(currentSelectedTruckIndex)].Get();
}

// ---------------------------------------------------------------------------------------------
// Putting the rig back on the route

namespace {

// How far behind the place it is put back before, and what it must stand clear of (metres).
constexpr float kBehindLimit = 15.0f;
constexpr float kSearchStep = 2.0f;
constexpr float kClearance = 2.5f;
// Ground higher than the route by this is something solid standing there.
constexpr float kSolidAboveRoute = 1.0f;
// Along the rig from the truck's origin: the cab's nose, the truck, the trailer's length behind.
constexpr float kRigSamples[] = {4.0f, 0.0f, -4.0f, -8.0f, -12.0f};

bool Under(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

// Inside one of the object's boxes, seen from above, grown by `margin`.
bool OverBoxes(const SceneObject& o, const Vec3& p, float margin) {
  for (BoxCollider* box : o.GetComponentsInChildren<BoxCollider>()) {
    if (!box->enabled) continue;
    const Vec3 local = box->Object().transform.InverseTransformPoint(p) - box->center;
    if (std::fabs(local.x) < box->size.x * 0.5f + margin && std::fabs(local.z) < box->size.z * 0.5f + margin)
      return true;
  }
  return false;
}

}  // namespace

void GameManager::PlaceRigOnRoute(const Vec3& limit) {
  World& world = GetWorld();
  SceneObject* truck = vehicle.Get();
  LevelHandler* route = LevelHandler::Instance.Get();
  SceneObject* next = route ? route->RevealedPoint() : nullptr;
  if (!truck || !next) return;
  // The stretch from the last point reached (the spawn before the first) to the next one.
  const int reached = route->CurrentPointIndex() - 2;
  SceneObject* from = reached >= 0 && reached < static_cast<int>(route->points.size())
                          ? route->points[static_cast<size_t>(reached)].Get()
                          : route->vehicleSpawner.Get();
  const Vec3 a = from ? from->transform.Position() : truck->transform.Position();
  const Vec3 b = next->transform.Position();
  Vec3 along = b - a;
  along.y = 0.0f;
  float length = glm::length(along);
  Vec3 dir = length > 0.5f ? along / length : truck->transform.Forward();
  dir.y = 0.0f;
  dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : kForward;
  if (length <= 0.5f) length = 0.0f;

  // What the rig must not stand on: fail zones, hurdles and the zones a truck sets off by entering
  // them, but the next point's own.
  std::vector<SceneObject*> keepClear;
  for (const char* tag : {GameTags::Fail, GameTags::Hurdle, GameTags::Finish, GameTags::Load, GameTags::LoaderTrigger})
    for (SceneObject* o : world.FindObjectsWithTag(tag))
      if (o->ActiveInHierarchy() && !Under(*o, *next)) keepClear.push_back(o);
  PhysicsWorld* physics = PhysicsWorld::Of(world);
  RaycastOptions groundOnly;
  groundOnly.hitTriggers = false;
  groundOnly.ignore = truck;
  auto routeAt = [&](float t) { return a + (b - a) * (length > 0.0f ? t / length : 0.0f); };
  auto ground = [&](const Vec3& p) -> std::optional<float> {
    if (!physics) return p.y;
    auto hit = physics->RaycastDown(p + Vec3(0.0f, 50.0f, 0.0f), groundOnly);
    if (!hit) return std::nullopt;
    return hit->point.y;
  };
  auto clear = [&](float t) {
    const Vec3 p = routeAt(t);
    for (float k : kRigSamples) {
      const Vec3 q = p + dir * k;
      for (SceneObject* o : keepClear)
        if (OverBoxes(*o, q, kClearance)) return false;
      const auto y = ground(q);
      if (!y || *y > p.y + kSolidAboveRoute) return false;
    }
    return true;
  };

  // Level with the limit, a rig's length behind it; then further back, then on towards the point.
  const float start = std::clamp(glm::dot(limit - a, dir), 0.0f, length) - kBehindLimit;
  float chosen = std::clamp(start, 0.0f, length);
  bool found = false;
  for (float t = std::min(start, length); t >= 0.0f && !found; t -= kSearchStep)
    if (clear(t)) chosen = t, found = true;
  for (float t = std::max(start, 0.0f) + kSearchStep; t <= length && !found; t += kSearchStep)
    if (clear(t)) chosen = t, found = true;

  Vec3 at = routeAt(chosen);
  if (const auto y = ground(at)) at.y = *y;
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  truck->transform.SetPositionAndRotation(at + Vec3(0.0f, 0.3f, 0.0f), QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
  // At rest, in forward gear, with no pause speed waiting to come back.
  heldSpeed = {};
  CarController* car = Car();
  if (car) car->SetGear(Gear::Forward);
  if (RigidBody* body = TruckBody()) {
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
  }
  if (Trailer* trailer = car ? car->CoupledTrailer() : nullptr) {
    // Straight behind, the kingpin on the hitch, as coupling lines it up.
    Transform& tt = trailer->Object().transform;
    tt.SetRotation(truck->transform.Rotation());
    const Vec3 hitch = truck->transform.TransformPoint(trailer->truckHitch);
    tt.SetPosition(tt.Position() + (hitch - tt.TransformPoint(trailer->kingpin)));
    if (RigidBody* body = trailer->Object().GetComponent<RigidBody>()) {
      body->SetVelocity(Vec3(0.0f));
      body->SetAngularVelocity(Vec3(0.0f));
    }
  }
  // The view goes with the rig at once, rather than swinging round from where it failed.
  if (auto* camera = GetWorld().FindComponent<ChaseCamera>()) camera->SnapBehindRig();
}

// ---------------------------------------------------------------------------------------------
// Holding the truck during a pause

namespace {
// Gives nullptr when any link is missing: no car, no coupled trailer, or a trailer without a body.
RigidBody* TrailerBody(CarController* car) {
  Trailer* trailer = car ? car->CoupledTrailer() : nullptr;
  return trailer ? trailer->Object().GetComponent<RigidBody>() : nullptr;
}
}  // namespace

void GameManager::FreezeTruck() {
  if (SceneObject* truck = vehicle.Get())
    if (SceneObject* sounds = truck->FindChild(ChildNames::AllAudioSources)) sounds->SetActive(false);
  RigidBody* body = TruckBody();
  if (!body) return;
  // A second pause while frozen keeps the speed of the first.
  if (!body->isKinematic) {
    // Cleared first so a trailer speed or a step count from an earlier pause cannot carry over;
    // without a trailer its speeds stay zero.
    heldSpeed = {};
    heldSpeed.truck = body->Velocity();
    heldSpeed.truckSpin = body->AngularVelocity();
    if (RigidBody* trailer = TrailerBody(Car())) {
      heldSpeed.trailer = trailer->Velocity();
      heldSpeed.trailerSpin = trailer->AngularVelocity();
    }
    heldSpeed.held = true;
  }
  // Set after the speeds are read, and it also marks the truck as frozen for the test above.
  body->isKinematic = true;
}

void GameManager::UnfreezeTruck() {
  if (SceneObject* sounds = carAudioSource.Get()) sounds->SetActive(true);
  RigidBody* body = TruckBody();
  if (!body) return;
  body->isKinematic = false;
  // The body re-enters the simulation at rest in the next physics step; the speed goes back in
  // the step after it.
  heldSpeed.stepsUntilRestore = 2;
}

void GameManager::OnPhysicsStep() {
  if (!heldSpeed.held || heldSpeed.stepsUntilRestore <= 0) return;
  // UnfreezeTruck sets 2: the first step counts down to 1 and returns, the second reaches 0 and
  // restores the speed.
  if (--heldSpeed.stepsUntilRestore > 0) return;
  heldSpeed.held = false;
  RigidBody* body = TruckBody();
  // If the body has been made kinematic again in the meantime, the held speed is dropped.
  if (!body || body->isKinematic) return;
  body->SetVelocity(heldSpeed.truck);
  body->SetAngularVelocity(heldSpeed.truckSpin);
  // Looked up again here, so a trailer uncoupled since the pause is left alone.
  if (RigidBody* trailer = TrailerBody(Car())) {
    trailer->SetVelocity(heldSpeed.trailer);
    trailer->SetAngularVelocity(heldSpeed.trailerSpin);
  }
}

}  // namespace rr
