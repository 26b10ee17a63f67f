// Shared steps of the in-level screens.
#include "ui/screens/ScreenActions.h"

#include "progress/AppDataManager.h"
#include "progress/SceneNames.h"
#include "services/ZorSceneLoader.h"
#include "ui/framework/TopBar.h"

namespace rr {

void ScreenActions::PresentTitle(const std::string& title) {
  if (auto* bar = TopBar::Instance.Get()) {
    bar->HideButtonBack();
    bar->SetTitle(title);
  }
}

void ScreenActions::LoadScene(const std::string& sceneName) {
  if (auto* loader = ZorSceneLoader::Instance.Get()) loader->LoadScene(sceneName);
}

// Asks the manager on every call, so a name changed there is used from the next call on; the
// constant serves only while no manager exists.
std::string ScreenActions::MainScene() {
  if (auto* data = AppDataManager::Instance.Get()) return data->SCENE_MAIN;
  return SceneNames::MainMenu;
}

// Returned by value, so the name stays usable even if the manager goes away while the scene
// changes.
std::string ScreenActions::GameplayScene() {
  if (auto* data = AppDataManager::Instance.Get()) return data->SCENE_GAMEPLAY;
  return SceneNames::GamePlay;
}

}  // namespace rr
