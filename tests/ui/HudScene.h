// A small gameplay scene for the HUD tests: the real level controller, screen manager, bars, start
// and driving HUDs as the game builds them, a stand-in truck, and headless audio and haptics that
// remember what they were asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/CarController.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/GameplayHudLayout.h"
#include "ui/screens/HudDrivingControls.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/Screen_HudStart.h"
#include "ui/screens/StartHudLayout.h"

namespace rr::test {

class HudScene : public ::testing::Test {
 protected:
  static constexpr Vec2 kWindow{1920.0f, 1080.0f};

  // Which level the run plays: its mode and its position in that mode's list.
  LevelType levelType = LevelType::EASY;
  int levelIndex = 0;
  float levelTime = 60.0f;
  // What the level file would call the chosen level and say of it.
  std::string levelName;
  std::string levelDescription;

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<NullAudioDevice> audio = std::make_shared<NullAudioDevice>();
  std::shared_ptr<LogHapticDevice> haptics;
  World world;
  UiEventSystem events{world};

  void SetUp() override {
    StoreService::Install(world, store);
    AudioService::Install(world, audio);
    haptics = std::make_shared<LogHapticDevice>(world.log);
    world.SetService<HapticDevice>(haptics);
    world.SetService<Application>(std::make_shared<Application>(&world));
    events.windowSize = kWindow;
    world.RegisterScene("GamePlay", [this](World& w) { BuildScene(w); });
  }

  // Loads the scene and runs its first frame: the start HUD is up and the countdown waits.
  void Load() {
    world.LoadScene("GamePlay");
    world.AdvanceFrames(1);
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(GUIManager::Instance);
  }

  // Through the countdown until the driving HUD is shown.
  void LoadAndDrive() {
    Load();
    world.AdvanceRealTime(4.2);
    ASSERT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Hud);
  }

  GameManager& Gm() { return *GameManager::Instance; }
  GUIManager& Gui() { return *GUIManager::Instance; }
  Screen_GameplayHUD& Hud() { return *hud.hud; }
  HudDrivingControls& Controls() { return *hud.controls; }
  SceneObject& Find(const std::string& path) {
    SceneObject* o = world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  SceneObject& HudObject(const std::string& path) { return Find("Canvas/GameplayHUD/" + path); }
  const std::string& TimerText() { return Hud().text_levelTimer->text; }
  SceneObject& TruckSounds() { return *truck->FindChild("All Audio Sources"); }
  CarController& Car() { return *truck->GetComponent<CarController>(); }

  // A press and release at the centre of a laid-out UI object, routed like a real tap.
  bool Tap(SceneObject& o) { return events.Tap(Centre(o)); }
  Vec2 Centre(SceneObject& o) {
    UiElement el;
    EXPECT_TRUE(UiLayout::Find(o, kWindow, el)) << o.name << " is not laid out";
    return el.WindowRect().min + el.WindowRect().Size() * 0.5f;
  }

  int Plays(const std::string& clip) const { return audio->PlayCount(clip); }

  GameplayHudLayout::Parts hud;
  StartHudLayout::Parts start;
  Ref<SceneObject> truck;
  Ref<SceneObject> drivingCamera;
  Ref<SceneObject> cinematicCamera;
  AudioClipRef hornClip = std::make_shared<AudioClip>("horn", "", 0.8f);

 private:
  static ZorSound Sound(SoundType type, const char* clip) {
    ZorSound s;
    s.type = type;
    s.clips.push_back(std::make_shared<AudioClip>(clip, "", 1.0f));
    return s;
  }

  void BuildScene(World& w) {
    // Managers first, as the game's scenes order them: the screen manager's start shows the
    // start HUD before the level controller's start runs the level timer's first tick.
    auto& managers = w.CreateObject("Managers");
    auto& sound = managers.AddComponent<ZorSoundManager>();
    sound.sounds = {Sound(SoundType::BUTTON, "button"), Sound(SoundType::GameStart, "gamestart"),
                    Sound(SoundType::Win, "win")};
    managers.AddComponent<ZorVibrationsManager>();
    auto& levels = managers.AddComponent<LevelsManager>();
    LevelsList& list = levelType == LevelType::EASY ? levels.easyLevels
                       : levelType == LevelType::HARD ? levels.hardLevels
                                                      : levels.freeLevels;
    for (int i = 0; i <= levelIndex; ++i) {
      Level level;
      level.type = levelType;
      level.levelTime = levelTime;
      level.levelTemplate = ObjectTemplate("Level " + std::to_string(i), [](SceneObject& root) {
        root.CreateChild("Spawn facing");
      });
      list.Add(std::move(level));
    }
    levels.currentSelectedLevel = list.At(levelIndex);
    levels.currentSelectedLevel->name = levelName;
    levels.currentSelectedLevel->description = levelDescription;

    auto& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.CreateChild("TopBar").AddComponent<TopBar>();
    canvas.CreateChild("BottomBar").AddComponent<BottomBar>();
    start = StartHudLayout::Build(canvas);
    hud = GameplayHudLayout::Build(canvas);
    hud.hud->hornSoudClip = hornClip;
    for (auto [name, screen] : {std::pair{"Pause", ZorScreenName::Pause}, std::pair{"Lose", ZorScreenName::Lose}}) {
      auto& o = canvas.CreateChild(name);
      o.AddComponent<ZorScreen>(screen, true);
      o.SetActive(false);
    }
    w.CreateObject("GUIManager").AddComponent<GUIManager>();

    auto& driving = w.CreateObject("DrivingCamera");
    driving.SetActive(false);
    auto& cinematic = w.CreateObject("CinematicCamera");
    cinematic.CreateChild("Rig").AddComponent<Animator>();
    start.hudStart->drivingCamera = driving;
    start.hudStart->cinematicCamera = cinematic;
    drivingCamera = driving;
    cinematicCamera = cinematic;

    auto& t = w.CreateObject("Truck");
    t.AddComponent<RigidBody>();
    t.AddComponent<CarController>();
    t.CreateChild("All Audio Sources").SetActive(false);
    truck = t;

    auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
    gm.vehicle = t;
    hud.ConnectTo(gm);
  }
};

}  // namespace rr::test
