// The pause screen's rules.
#include "ui/screens/Screen_Pause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "run/GameManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/screens/ScreenActions.h"

namespace rr {

void Screen_Pause::OnActivate() { ScreenActions::PresentTitle(text_Title); }

void Screen_Pause::Button_ResumeClicked() {
  GameManager* game = GameManager::Instance.Get();
  // Resumed first, then back: the screen under it has the last word on the pause (the HUD clears
  // it, the start countdown keeps the run held until "Go").
  if (game) game->ResumeGame();
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
  GetWorld().time.timeScale = 1.0f;
  AudioListener::SetPaused(GetWorld(), false);
  ButtonFeedback::Press();
  // Undo what the pause button did: the truck's sounds, its place in the simulation, its speed.
  if (game) game->UnfreezeTruck();
}

void Screen_Pause::Button_BackOnTheRoadClicked() {
  Button_ResumeClicked();
  if (auto* game = GameManager::Instance.Get()) game->BackOnTheRoad();
}

void Screen_Pause::Button_RestartClicked() {
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::GameplayScene());
}

void Screen_Pause::Button_SettingsClicked() {
  ButtonFeedback::Press();
  // The run stays paused underneath, since nothing here touches the time scale, the audio or the
  // truck.
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Settings);
}

void Screen_Pause::Button_HomeClicked() {
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::MainScene());
}

}  // namespace rr
