// What the level controller asks of the screens, carried out on the scene's screens.
#include "ui/screens/LevelScreens.h"

#include <memory>

#include "run/GameManager.h"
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

void LevelScreens::OpenWin(GameManager& run) {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui) return;
  gui->OpenScreenExplicitly(ZorScreenName::Win);
  if (Screen_LevelWin* win = WinOnTop()) win->Show(run.currentLevel, run.timer, run.EarnCoins(), run.AchievedStars());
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

std::optional<RunScreens::WinResult> LevelScreens::ShownWin() const {
  // The win screen, also when the rating pop-up lies over it.
  GUIManager* gui = GUIManager::Instance.Get();
  SceneObject* panel = gui ? gui->FindPanel(ZorScreenName::Win) : nullptr;
  const Screen_LevelWin* win = panel ? panel->GetComponent<Screen_LevelWin>() : nullptr;
  if (!win || win->showCount == 0) return std::nullopt;
  return WinResult{win->shownStars, win->coinsGained, win->shownLevelTime};
}

}  // namespace rr
