// What the level controller asks of the screens, carried out on the scene's screens.
#include "ui/screens/LevelScreens.h"

#include <memory>

#include "ui/framework/GUIManager.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/Screen_LevelWin.h"

namespace rr {

namespace {
Screen_LevelWin* WinOnTop() {
  GUIManager* gui = GUIManager::Instance.Get();
  SceneObject* panel = gui ? gui->CURRENTPANEL() : nullptr;
  return panel ? panel->GetComponent<Screen_LevelWin>() : nullptr;
}
}  // namespace

void LevelScreens::Install(World& world) {
  // A test may have put its own in first.
  if (!RunScreens::Of(world)) world.SetService<RunScreens>(std::make_shared<LevelScreens>());
}

void LevelScreens::OpenWin(const LevelRef& level, const RunResult& result) {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui) return;
  gui->OpenScreenExplicitly(ZorScreenName::Win);
  if (Screen_LevelWin* win = WinOnTop()) win->Show(level, result);
}

void LevelScreens::OpenFail() {
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Lose);
}

void LevelScreens::Back() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
}

void LevelScreens::StartTimerAlert() {
  if (auto* hud = Screen_GameplayHUD::Instance.Get()) hud->StartTimerAlert();
}

void LevelScreens::StopTimerAlert() {
  if (auto* hud = Screen_GameplayHUD::Instance.Get()) hud->StopTimerAlert();
}

}  // namespace rr
