// The menu scene as the game builds it, from the game's content, on an in-memory store with a
// date set by hand, headless audio and haptics, and taps routed through the UI event system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "platform/ads_sdk/ScriptedAdsSdk.h"
#include "platform/application/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/calendar/ManualDateSource.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/store/FaultyKeyValueStore.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreenName.h"

namespace rr::test {

class MenuScene : public ::testing::Test {
 protected:
  static constexpr Vec2 kWindow{1920.0f, 1080.0f};

  static void SetUpTestSuite() {
    content = std::make_unique<GameContent>(GameContent::DefaultRoot());
    ASSERT_TRUE(content->Load()) << content->Error();
  }
  static void TearDownTestSuite() { content.reset(); }

  // Commits fail when a test sets failCommits (a full disk).
  std::shared_ptr<FaultyKeyValueStore> store = std::make_shared<FaultyKeyValueStore>();
  std::shared_ptr<NullAudioDevice> audio = std::make_shared<NullAudioDevice>();
  std::shared_ptr<ManualDateSource> clock = std::make_shared<ManualDateSource>(LocalDate{2026, 12, 24});
  std::shared_ptr<ScriptedAdsSdk> ads = std::make_shared<ScriptedAdsSdk>();
  std::shared_ptr<Application> app;
  std::unique_ptr<World> world;
  std::unique_ptr<UiEventSystem> events;
  // Content builds trucks and places from their models, as on a screen.
  bool drawModels = false;

  void SetUp() override { Start(); }
  void TearDown() override {
    events.reset();
    world.reset();
    GameManager::developerMode = false;
  }

  // A fresh start of the game on the same save: the menu scene and its first frame.
  void Start() {
    events.reset();
    world.reset();
    world = std::make_unique<World>();
    StoreService::Install(*world, store);
    AudioService::Install(*world, audio);
    world->SetService<HapticDevice>(std::make_shared<LogHapticDevice>(world->log));
    app = std::make_shared<Application>(world.get());
    app->drawsModels = drawModels;
    world->SetService<Application>(app);
    world->SetService<DateSource>(clock);
    AdsSdk::Install(*world, ads);
    events = std::make_unique<UiEventSystem>(*world);
    events->windowSize = kWindow;
    GameScenes::Register(*world, *content);
    world->LoadScene("MainMenu");
    world->AdvanceFrames(1);
  }
  // A start with the day's reward already taken, so no pop-up covers the menu.
  void StartWithRewardTaken() {
    store->SetInt("DAILY_REWARD_LAST_CLAIM", clock->Today().DayNumber());
    Start();
  }

  GUIManager& Gui() { return *GUIManager::Instance; }
  ZorScreenName Top() { return Gui().CURRENTSCREENNAME(); }
  LevelsManager& Levels() { return *LevelsManager::Instance; }
  SceneObject& Find(const std::string& path) {
    SceneObject* o = world->Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool Has(const std::string& path) { return world->Find(path) != nullptr; }
  bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
  std::string TextOf(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
  // A press and release at the centre of the object as laid out, then a frame.
  bool Tap(const std::string& path) {
    UiElement el;
    if (!UiLayout::Find(Find(path), kWindow, el)) {
      ADD_FAILURE() << path << " is not laid out";
      return false;
    }
    const bool clicked = events->Tap(el.WindowRect().Center());
    world->AdvanceFrames(1);
    return clicked;
  }
  // The scene loader's transition, in real time.
  void PassTransition() { world->AdvanceRealTime(2.2); }
  void Key(rr::Key key) {
    world->input.SetKey(key, true);
    world->AdvanceFrames(1);
    world->input.SetKey(key, false);
    world->AdvanceFrames(1);
  }

  static inline std::unique_ptr<GameContent> content;
};

}  // namespace rr::test
