// The game's own gameplay scene, built from the real content on the manual clock, with an
// in-memory store, headless audio and haptics that remember what they were asked, a scriptable
// advertising SDK, and taps routed through the UI event system as a finger's would be.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ZorAdsManager.h"
#include "content/GameContent.h"
#include "platform/PlatformSetup.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/ScriptedAdsSdk.h"
#include "platform/application/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "platform/haptics/LogHapticDevice.h"
#include "platform/store/FaultyKeyValueStore.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"
#include "ui/framework/GUIManager.h"

namespace rr::test {

class GamePlayFixture : public ::testing::Test {
 protected:
  static constexpr Vec2 kWindow{1920.0f, 1080.0f};

  static const GameContent& Content() {
    static GameContent content(GameContent::DefaultRoot());
    static const bool loaded = content.Load();
    EXPECT_TRUE(loaded) << content.Error();
    return content;
  }

  // Commits fail on demand, as on a full disk.
  std::shared_ptr<FaultyKeyValueStore> store = std::make_shared<FaultyKeyValueStore>();
  std::shared_ptr<NullAudioDevice> audio = std::make_shared<NullAudioDevice>();
  std::shared_ptr<ScriptedAdsSdk> ads = std::make_shared<ScriptedAdsSdk>();
  World world;
  std::shared_ptr<LogHapticDevice> haptics = std::make_shared<LogHapticDevice>(world.log);
  UiEventSystem events{world};

  void SetUp() override {
    world.random.Seed(11);
    PlatformSetup::InstallHeadless(world, store);
    AudioService::Install(world, audio);
    world.SetService<HapticDevice>(haptics);
    AdsSdk::Install(world, ads);
    events.windowSize = kWindow;
    GameScenes::Register(world, Content());
  }

  // Loads the gameplay scene on `level` ("easy:1") and drives through the countdown to the HUD.
  void Start(const std::string& level = "easy:1") {
    world.LoadScene("GamePlay");
    LevelRef l = Content().FindLevel(level);
    ASSERT_TRUE(l) << level;
    LevelsManager::Instance->currentSelectedLevel = l;
    AppDataManager::Instance->currentGameMode = l->type;
    world.AdvanceFrames(1);
    world.AdvanceRealTime(4.5);
    ASSERT_EQ(Top(), "GameplayHUD");
  }

  GameManager& Gm() { return *GameManager::Instance; }
  GUIManager& Gui() { return *GUIManager::Instance; }
  std::string Top() {
    SceneObject* top = GUIManager::Instance ? Gui().CURRENTPANEL() : nullptr;
    return top ? top->name : "";
  }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (auto& p : Gui().NavPanel())
      if (SceneObject* o = p.Get()) names.push_back(o->name);
    return names;
  }
  SceneObject& Find(const std::string& path) {
    SceneObject* o = world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& Screen(const std::string& name) {
    return *Find("Canvas/" + name).GetComponent<T>();
  }
  // A press and release at the centre of a laid-out UI object, routed like a real tap; false
  // when nothing took it.
  bool Tap(const std::string& path) {
    UiElement el;
    SceneObject& o = Find("Canvas/" + path);
    if (!UiLayout::Find(o, kWindow, el)) {
      ADD_FAILURE() << path << " is not laid out";
      return false;
    }
    return events.Tap(el.WindowRect().min + el.WindowRect().Size() * 0.5f);
  }
  Vec2 CentreOf(const std::string& path) {
    UiElement el;
    EXPECT_TRUE(UiLayout::Find(Find("Canvas/" + path), kWindow, el)) << path;
    return el.WindowRect().min + el.WindowRect().Size() * 0.5f;
  }
  std::string TextAt(const std::string& path) { return Find("Canvas/" + path).GetComponent<Text>()->text; }

  int Coins() const { return store->GetInt("COINS", 500); }
  int Plays(const std::string& clip) const { return audio->PlayCount(clip); }
  int Pulses(HapticKind kind) const {
    int n = 0;
    for (HapticKind k : haptics->Pulses()) n += k == kind ? 1 : 0;
    return n;
  }
  const std::vector<std::string>& Urls() { return world.GetService<Application>()->OpenedUrls(); }

  // The level controller's own win: the win screen opens 2.5 s of real time later.
  void Win() {
    Gm().LevelCompleted();
    world.AdvanceRealTime(2.55);
    ASSERT_EQ(Find("Canvas/Win").ActiveInHierarchy(), true);
  }
  // The first win ever asks for a rating once its stars and its reward have been shown.
  void AwaitRating() {
    world.AdvanceRealTime(2.5);
    ASSERT_EQ(Top(), "RatingPopUp");
  }
  // A video ready in the ads manager's queue (the SDK fills the next load).
  void VideoReady() {
    ZorAdsManager::Instance->RequestTopPriorityVideoAd();
    world.AdvanceFrames(3);
    ASSERT_TRUE(ZorAdsManager::Instance->IsVideoAdAvailable());
  }
};

}  // namespace rr::test
