#include "scenes/MainMenuScene.h"

#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/PersistentManagers.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"

namespace rr {

void MainMenuScene::Build(World& world, const GameContent& content) {
  PersistentManagers::Build(world, content);
  world.CreateObject("Lighting").AddComponent<SceneLighting>();
  SceneObject& camera = world.CreateObject("MenuCamera");
  camera.AddComponent<Camera>();
  camera.transform.SetPosition({0, 12, -30});
  camera.transform.SetEulerAngles({18, 0, 0});

  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& main = UiFactory::Fill(canvas, "Main");
  main.AddComponent<ZorScreen>(ZorScreenName::Main, true, true);
  UiFactory::Label(UiFactory::Node(main, "Title", {0.5f, 0.3f}, {0, 0}, {1400, 200}), "RigRun", 150, TextAlign::Center,
                   true);
  SceneObject& play = UiFactory::Node(main, "Play", {0.5f, 0.65f}, {0, 0}, {260, 260});
  UiFactory::IconButton(play, Color::Rgb(UiFactory::kGo), "ui/play").AddListener([&world] {
    if (auto* levels = LevelsManager::Instance.Get()) {
      LevelRef next = levels->GetNextLevel(LevelType::EASY);
      if (next) levels->currentSelectedLevel = next;
      if (auto* data = AppDataManager::Instance.Get()) data->currentGameMode = LevelType::EASY;
    }
    if (auto* loader = ZorSceneLoader::Instance.Get()) loader->LoadScene(GamePlayScene::Name);
  });
  world.CreateObject("GUIManager").AddComponent<GUIManager>();
  world.CreateObject("ZorVibrationsManager").AddComponent<ZorVibrationsManager>();
  ZorSceneLoader::Create(world);
}

}  // namespace rr
