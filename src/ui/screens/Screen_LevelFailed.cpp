// The level-failed screen's rules.
#include "ui/screens/Screen_LevelFailed.h"

#include "platform/core/World.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/screens/ScreenActions.h"

namespace rr {

void Screen_LevelFailed::OnActivate() {
  LevelsManager* levels = LevelsManager::Instance.Get();
  const Level* level = levels ? levels->currentSelectedLevel.get() : nullptr;
  // Level numbers are shown from 1, so index 4 reads "5". Without a manager or a chosen level the
  // label falls back to "1".
  if (auto* t = text_levelNumber.Get()) t->text = std::to_string((level ? levels->GetLevelIndex(*level) : 0) + 1);
  if (auto* t = text_bestTime.Get()) t->text = GameManager::FormatToTimeString(level ? levels->GetLevelTime(*level) : 0.0f);
  if (auto* t = text_coinsGained.Get()) t->text = "0";
  GameManager* game = GameManager::Instance.Get();
  // Read from the running game at the moment of showing; without a GameManager the time is
  // formatted from 0 and the fail reason below is left empty.
  if (auto* t = text_currentTime.Get()) t->text = GameManager::FormatToTimeString(game ? game->timer : 0.0f);
  if (auto* t = text_failReason.Get()) t->text.assign(game ? std::string_view(game->failReason) : std::string_view());
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::Fail);
  ScreenActions::PresentTitle(text_Title);
}

void Screen_LevelFailed::Button_RestartClicked() {
  // Time is put back to normal speed before the scene load is requested. The home button does the
  // same.
  GetWorld().time.timeScale = 1.0f;
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::GameplayScene());
}

void Screen_LevelFailed::Button_HomeClicked() {
  GetWorld().time.timeScale = 1.0f;
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::MainScene());
}

// Once the revive screen lies on top, CURRENTPANEL is no longer this object, so a second press
// opens nothing and gives only the button feedback.
void Screen_LevelFailed::Button_ContinueClicked() {
  GUIManager* gui = GUIManager::Instance.Get();
  SceneObject* revive = reviveScreen.Get();
  // Only from the top of the stack, so the revive screen always lies directly over this one.
  if (gui && revive && gui->CURRENTPANEL() == &Object()) gui->OpenScreen(*revive);
  ButtonFeedback::Press();
}

}  // namespace rr
