// A gameplay scene for the level controller's tests: the persistent managers of the menu (saved
// data, catalogues, analytics, sound, haptics), then a "GamePlay" scene with the controller, its
// scene references and the screens it opens, loaded the way the game loads it. The level and the
// truck are small templates whose poses the tests know.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/CarController.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "progress/VehiclesManager.h"
#include "run/DummyTruckHandler.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"
#include "run/TruckController.h"
#include "run/ZorAnalyticsManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/Screen_LevelWin.h"

namespace rr::testing {

// What the level template is built from; tests change it before StartLevel.
struct LevelSetup {
  // Also picks the catalogue list that BuildManagers fills: EASY and HARD have their own, and
  // other values go to freeLevels.
  LevelType type = LevelType::EASY;
  int index = 0;  // position in its mode's list
  float levelTime = 60.0f;
  Vec3 spawner{5.0f, 0.0f, 10.0f};
  // Applied to a separate "Spawn Rotation" object, not to the spawner, so the truck's position and
  // its facing come from two different objects.
  float spawnYaw = 90.0f;
  Vec3 finishCamera{1.0f, 8.0f, -3.0f};
  float finishCameraYaw = 180.0f;
  Vec3 pickPoint{10.0f, 0.0f, 20.0f};
  float pickYaw = 45.0f;
  bool farm = false;
  bool cutScene = true;
  Loaders loader = Loaders::OilTanker;
  // Sets the number of points, the number of instructions and totalPathNumber together, so the
  // three agree.
  int routePoints = 3;
};

// What the truck template carries.
struct TruckSetup {
  int hoses = 2;
  int vehicleIndex = 1;  // which of two catalogue trucks is selected
};

// A test adjusts `level` and `truck`, then calls StartLevel, which builds the managers and loads
// the scene. Both setups are copied into templates at that moment, so later changes to them have
// no effect on the run.
class GameManagerTest : public ::testing::Test {
 protected:
  // Must stay above `haptics`, whose initializer reads world.log: members are initialized in the
  // order they are declared.
  World world;
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<NullAudioDevice> audio = std::make_shared<NullAudioDevice>();
  std::shared_ptr<LogHapticDevice> haptics = std::make_shared<LogHapticDevice>(world.log);
  // Filled by the analytics sink in arrival order; Events counts the entries that match a name
  // exactly.
  std::vector<std::string> events;
  LevelSetup level;
  TruckSetup truck;

  // These pointers stay null until StartLevel. The world owns the objects, so the fixture never
  // deletes them.
  LevelsManager* levels = nullptr;
  VehiclesManager* vehicles = nullptr;
  ZorSoundManager* sounds = nullptr;
  GameManager* game = nullptr;
  GUIManager* gui = nullptr;
  Screen_GameplayHUD* hud = nullptr;
  Screen_LevelWin* win = nullptr;
  SceneObject* particles = nullptr;
  SceneObject* marker = nullptr;
  std::vector<SceneObject*> cutSceneTrucks;

  void SetUp() override {
    // The flag is static and outlives a test, so it is cleared both here and in TearDown; a test
    // that sets it cannot affect the next one.
    GameManager::developerMode = false;
    // A fixed seed makes random choices repeat from run to run.
    world.random.Seed(7);
    // The services go in before StartLevel creates the managers and components that use them.
    StoreService::Install(world, store);
    AudioService::Install(world, audio);
    world.SetService<HapticDevice>(haptics);
  }
  void TearDown() override { GameManager::developerMode = false; }

  // The menu's managers, then the gameplay scene; runs the first frame (scene start).
  void StartLevel() {
    // Comes before the scene load, so the catalogues, the selection and the saved keys are ready
    // when the controller starts.
    BuildManagers();
    world.RegisterScene("GamePlay", [this](World&) { BuildGamePlay(); });
    world.LoadScene("GamePlay");
    world.AdvanceFrames(1);
    // A failed ASSERT leaves only StartLevel; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_EQ(GameManager::Instance.Get(), game);
  }

  // Works because BuildManagers names each clip after its sound type, and the device counts plays
  // by clip name.
  int SoundPlays(SoundType type) const { return audio->PlayCount(SoundTypeName(type)); }
  int Events(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
  // Goes through `game`, so it may be called only after StartLevel.
  SceneObject* Truck() const { return game->vehicle.Get(); }
  LevelHandler* Handler() const { return LevelHandler::Instance.Get(); }
  // Advances to `seconds` of real time since the scene started.
  void RunUntil(double seconds) { world.AdvanceRealTime(seconds - (world.time.realTime - sceneStart)); }
  double SinceStart() const { return world.time.realTime - sceneStart; }

 private:
  // The clock does not restart with the scene, so times are measured from here. If the scene
  // started at 2.0 and it is now 3.5, RunUntil(4) advances 2.5 seconds.
  double sceneStart = 0.0;

  void BuildManagers() {
    // Lives until the end of the method, so the managers' hooks wait until the lists, the sink and
    // the saved keys below are filled in.
    World::HookDeferral deferral(world);
    world.CreateObject("AppData").AddComponent<AppDataManager>();
    levels = &world.CreateObject("Levels").AddComponent<LevelsManager>();
    vehicles = &world.CreateObject("Vehicles").AddComponent<VehiclesManager>();
    auto& analytics = world.CreateObject("Analytics").AddComponent<ZorAnalyticsManager>();
    // Copies the text into a string, since a string_view may not stay valid after the call.
    analytics.sink = [this](std::string_view e) { events.emplace_back(e); };
    sounds = &world.CreateObject("Sounds").AddComponent<ZorSoundManager>();
    // Starts at 1, so the sound type with value 0 gets no clip. The upper bound is inclusive:
    // Rewarded gets one too.
    for (int t = 1; t <= static_cast<int>(SoundType::Rewarded); ++t) {
      const auto type = static_cast<SoundType>(t);
      sounds->sounds.push_back({{std::make_shared<AudioClip>(std::string(SoundTypeName(type)))}, type});
    }

    LevelsList& list = level.type == LevelType::EASY   ? levels->easyLevels
                       : level.type == LevelType::HARD ? levels->hardLevels
                                                       : levels->freeLevels;
    // Adds index + 1 identical levels so that At(level.index) is the last entry; an index of 2
    // gives positions 0, 1 and 2.
    for (int i = 0; i <= level.index; ++i) {
      Level l;
      l.type = level.type;
      l.levelTime = level.levelTime;
      l.levelTemplate = LevelTemplate();
      list.Add(std::move(l));
    }
    // The level is selected directly on its manager, whereas the truck is selected through the
    // saved keys below.
    levels->currentSelectedLevel = list.At(level.index);
    // Two trucks are listed, so truck.vehicleIndex must be 0 or 1. Both use the same setup and
    // differ only in name.
    for (int i = 0; i < 2; ++i) {
      Vehicle v;
      v.vehicleName = "Truck " + std::to_string(i);
      // Keeps the engine values of the truck template; this record sets no speed or torque of its
      // own to replace them.
      v.canEngineBehaviourChange = false;
      v.vehicleTemplate = TruckTemplate();
      vehicles->vehicleList.Add(std::move(v));
    }
    // The player owns the truck the run is to drive (a level drives only an owned one).
    store->SetInt("Vehicle" + std::to_string(truck.vehicleIndex) + "Unlocked", 1);
    // Selection and ownership are both stored by list position. Without the key above, a selected
    // truck 1 would be passed over for the first owned one.
    store->SetInt("currentSelectedVehicle", truck.vehicleIndex);
  }

  void BuildGamePlay() {
    // Taken before any object is created, so the whole life of the scene counts towards
    // SinceStart.
    sceneStart = world.time.realTime;
    SceneObject& managerObject = world.CreateObject("GameManager");
    // The controller is created before the objects it refers to and gets its references through
    // the rest of this method. They must all be set before the first frame starts it.
    game = &managerObject.AddComponent<GameManager>();
    gui = &world.CreateObject("GUI").AddComponent<GUIManager>();
    // The haptics manager belongs to its scene.
    world.CreateObject("Vibrations").AddComponent<ZorVibrationsManager>();
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& hudScreen = canvas.CreateChild("Hud");
    hudScreen.AddComponent<ZorScreen>(ZorScreenName::Hud, true, true);
    hud = &hudScreen.AddComponent<Screen_GameplayHUD>();
    SceneObject& winScreen = canvas.CreateChild("Win");
    winScreen.AddComponent<ZorScreen>(ZorScreenName::Win, true);
    win = &winScreen.AddComponent<Screen_LevelWin>();
    canvas.CreateChild("Lose").AddComponent<ZorScreen>(ZorScreenName::Lose, true);
    canvas.CreateChild("Revive").AddComponent<ZorScreen>(ZorScreenName::Revive, false);

    particles = &world.CreateObject("Win Particles");
    // Starts hidden, so a test that finds it active knows the run turned it on.
    particles->SetActive(false);
    game->winingParticles.Reset(particles);
    marker = &world.CreateObject("Current Position");
    game->currentPosition.Reset(marker);
    game->reverseSoundEffect.Reset(&world.CreateObject("Reverse Beep").AddComponent<AudioSource>());
    // The clip's own name lets the audio device count this source's plays separately.
    game->reverseSoundEffect->clip = std::make_shared<AudioClip>("reverse");
    game->indicatorSound.Reset(&world.CreateObject("Indicator").AddComponent<AudioSource>());
    game->indicatorSound->clip = std::make_shared<AudioClip>("indicator");

    SceneObject& fuelPanel = canvas.CreateChild("Fuel Panel");
    fuelPanel.SetActive(false);
    game->fuelPanel.Reset(&fuelPanel);
    auto& gauge = fuelPanel.CreateChild("Gauge").AddComponent<Image>();
    gauge.fillMethod = FillMethod::Horizontal;
    // The bar starts empty; with a horizontal fill, fillAmount then grows from 0 towards 1.
    gauge.fillAmount = 0.0f;
    game->fuelProgressBar.Reset(&gauge);
    game->text_FuelProgress.Reset(&fuelPanel.CreateChild("Percent").AddComponent<Text>());
    SceneObject& tankPanel = canvas.CreateChild("Fuel Tank Panel");
    tankPanel.SetActive(false);
    game->fuelTankPanel.Reset(&tankPanel.AddComponent<Image>());

    game->finishCamera.Reset(&world.CreateObject("Finish Camera").AddComponent<Camera>());
    game->driving_Camera.Reset(&world.CreateObject("Driving Camera").AddComponent<Camera>());
    SceneObject& phone = canvas.CreateChild("Phone");
    // The phone starts at the same height as "Phone Off". "Phone On" is at 300, so sliding in
    // covers 600 units downwards.
    phone.transform.SetLocalPosition({0.0f, 900.0f, 0.0f});
    game->image_MobileScreen.Reset(&phone.AddComponent<Image>());
    SceneObject& on = canvas.CreateChild("Phone On");
    on.transform.SetLocalPosition({0.0f, 300.0f, 0.0f});
    SceneObject& off = canvas.CreateChild("Phone Off");
    off.transform.SetLocalPosition({0.0f, 900.0f, 0.0f});
    game->transform_MobileEnable.Reset(&on);
    game->transform_MobileDisable.Reset(&off);

    // Drops pointers from an earlier build of the scene, so the list holds only the two trucks
    // made below.
    cutSceneTrucks.clear();
    for (int i = 0; i < 2; ++i) {
      SceneObject& dummy = world.CreateObject("Cut Scene Truck " + std::to_string(i));
      dummy.transform.SetPosition({0.0f, 1.5f, 0.0f});
      auto& handler = dummy.AddComponent<DummyTruckHandler>();
      // One hidden trailer for each loader kind, appended in order, so entry k of the list is
      // "Trailer k".
      for (int k = 0; k < kLoaderCount; ++k) {
        SceneObject& trailer = dummy.CreateChild("Trailer " + std::to_string(k));
        trailer.SetActive(false);
        handler.dummyTrailerList.emplace_back(trailer);
      }
      dummy.SetActive(false);
      game->cutSceneTrucks.emplace_back(dummy);
      // The same object is kept twice: as a reference the controller works with, and as a plain
      // pointer for the tests to check.
      cutSceneTrucks.push_back(&dummy);
    }
  }

  ObjectTemplate LevelTemplate() const {
    // The template's function runs later, when the level is spawned, so it captures a copy of the
    // setup instead of reading the fixture's member.
    const LevelSetup s = level;
    return ObjectTemplate("Level", [s](SceneObject& root) {
      // This object and the next are not assigned to any LevelHandler field, so they can be found
      // only among the root's children. Keep their names and their places as first and second
      // child.
      SceneObject& facing = root.CreateChild("Spawn Rotation");
      facing.transform.SetLocalEulerAngles({0.0f, s.spawnYaw, 0.0f});
      SceneObject& finish = root.CreateChild("Finish Camera Pose");
      finish.transform.SetLocalPosition(s.finishCamera);
      // The downward tilt is fixed at 20 degrees; only the yaw comes from the setup.
      finish.transform.SetLocalEulerAngles({20.0f, s.finishCameraYaw, 0.0f});
      SceneObject& spawner = root.CreateChild("Vehicle Spawner");
      spawner.transform.SetLocalPosition(s.spawner);
      SceneObject& pick = root.CreateChild("Pick Point");
      pick.transform.SetLocalPosition(s.pickPoint);
      pick.transform.SetLocalEulerAngles({0.0f, s.pickYaw, 0.0f});
      SceneObject& timeline = root.CreateChild("Cut Scene Timeline");
      timeline.SetActive(false);
      // Left active, unlike the timeline: the cargo is visible while it waits and is hidden once
      // the truck has loaded it.
      SceneObject& cargo = root.CreateChild("Waiting Cargo");

      auto& handler = root.AddComponent<LevelHandler>();
      handler.vehicleSpawner.Reset(&spawner);
      handler.pickPoint.Reset(&pick);
      handler.cutSceneTimeLine.Reset(&timeline);
      handler.loadedObject.Reset(&cargo);
      handler.canCutSceneShow = s.cutScene;
      handler.isFarmLevel = s.farm;
      handler.currentLoader = s.loader;
      handler.totalPathNumber = s.routePoints;
      for (int i = 0; i < s.routePoints; ++i) {
        // Each pass adds one point and one instruction, so index i means the same stop in both
        // lists. With three route points the indices run from 0 to 2.
        handler.points.emplace_back(root.CreateChild("Point " + std::to_string(i)));
        handler.instructionText.push_back("Go to point " + std::to_string(i));
      }
    });
  }

  ObjectTemplate TruckTemplate() const {
    // Copied for the same reason as in LevelTemplate: the truck is built when the run spawns it.
    const TruckSetup s = truck;
    return ObjectTemplate("Truck", [s](SceneObject& root) {
      root.AddComponent<RigidBody>().mass = 5000.0f;
      root.AddComponent<CarController>();
      auto& rules = root.AddComponent<TruckController>();
      root.CreateChild("All Audio Sources").CreateChild("Engine").AddComponent<AudioSource>();
      SceneObject& rig = root.CreateChild("Fuel Rig");
      for (int i = 0; i < s.hoses; ++i) {
        SceneObject& hose = rig.CreateChild("Hose " + std::to_string(i));
        hose.AddComponent<Animator>();
        // The flow object lies two levels below its hose, so code that looks only at direct
        // children of the hose will not find it.
        hose.CreateChild("Nozzle").CreateChild("Flow");
      }
      // Only the rig is switched off; the hoses under it stay active in themselves, so activating
      // the rig shows them all at once.
      rig.SetActive(false);
      rules.fuelNull.Reset(&rig);
      for (int k = 0; k < kLoaderCount; ++k) {
        SceneObject& trailer = root.CreateChild("Trailer " + std::to_string(k));
        trailer.SetActive(false);
        rules.truckLoader.emplace_back(trailer);
      }
      // Items hang from the truck's root, not from a trailer, and each starts hidden, so an item's
      // state does not depend on which trailer is shown.
      auto addItems = [&](std::vector<Ref<SceneObject>>& items, int count, const char* name) {
        for (int i = 0; i < count; ++i) {
          SceneObject& item = root.CreateChild(std::string(name) + " " + std::to_string(i));
          item.SetActive(false);
          items.emplace_back(item);
        }
      };
      // The counts come from the game's own constants, so each list is exactly as long as code
      // indexing by those constants expects.
      addItems(rules.currentLoadingObject.concreteLoadingObjects, kConcreteObjectCount, "Concrete");
      addItems(rules.currentLoadingObject.oilLoadingObjects, kOilObjectCount, "Oil");
      addItems(rules.currentLoadingObject.vehicleLoadingObjects, kVehicleObjectCount, "Car");
    });
  }
};

}  // namespace rr::testing
