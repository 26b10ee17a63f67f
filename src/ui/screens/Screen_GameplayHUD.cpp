// The driving HUD: its show and hide steps, the timer display, the timer alert, pause and horn.
#include "ui/screens/Screen_GameplayHUD.h"
#include "run/GameTags.h"

#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/InputBindings.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelsManager.h"
#include "progress/SaveKeys.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"

namespace rr {

void Screen_GameplayHUD::OnActivate() {
  KeepFirstInstance(Instance, *this);
  GetWorld().time.timeScale = 1.0f;
  if (auto* bar = TopBar::Instance.Get()) bar->Hide();
  if (auto* bar = BottomBar::Instance.Get()) bar->Hide();
  if (auto* gm = GameManager::Instance.Get()) gm->isPaused = false;
  StartRoutine(PrintTimer());
  ShowLevelLabel();
  ApplyDragHint();
}

void Screen_GameplayHUD::OnDeactivate() {
  // The routines of this object end with the hiding: the timer display and every blink loop.
  alertLoops.clear();
  if (auto* bar = TopBar::Instance.Get()) bar->Show();
  if (auto* bar = BottomBar::Instance.Get()) bar->Show();
}

void Screen_GameplayHUD::ShowLevelLabel() {
  auto* label = text_levelNumber.Get();
  auto* levels = LevelsManager::Instance.Get();
  if (!label || !levels || !levels->currentSelectedLevel) return;
  const Level& level = *levels->currentSelectedLevel;
  if (level.type == LevelType::FREE) {
    label->text = "Free Mode";
    return;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", levels->GetLevelIndex(level) + 1);
  label->text = buf;
}

void Screen_GameplayHUD::ApplyDragHint() {
  auto* store = GetWorld().GetService<KeyValueStore>();
  if (!store) return;
  if (!store->HasKey(SaveKeys::Drag)) store->SetInt(SaveKeys::Drag, 1);
  if (store->GetInt(SaveKeys::Drag, 1) != 0) return;
  if (auto* gm = GameManager::Instance.Get())
    if (auto* hand = gm->dragHand.Get()) hand->Object().SetActive(false);
}

TimedRoutine Screen_GameplayHUD::PrintTimer() {
  // Refreshes once per real second while the HUD is shown; hiding the HUD ends it.
  for (;;) {
    if (auto* t = text_levelTimer.Get())
      if (auto* gm = GameManager::Instance.Get()) t->text = GameManager::FormatToTimeString(gm->timer);
    co_await WaitRealSeconds(1.0);
  }
}

void Screen_GameplayHUD::StartTimerAlert() {
  // A hidden HUD cannot run routines; its alert is not owed when it shows again.
  if (!Object().ActiveInHierarchy()) return;
  GetWorld().log.Info("Time Alert Start");
  alertLoops.push_back(StartRoutine(TimeAlert_Delay()));
}

TimedRoutine Screen_GameplayHUD::TimeAlert_Delay() {
  for (;;) {
    co_await WaitRealSeconds(0.5);
    if (auto* t = text_levelTimer.Get()) t->color = alertColor;
    co_await WaitRealSeconds(0.5);
    if (auto* t = text_levelTimer.Get()) t->color = timerColor;
  }
}

void Screen_GameplayHUD::StopTimerAlert() {
  if (auto* t = text_levelTimer.Get())
    if (auto* source = t->Object().GetComponent<AudioSource>()) source->Stop();
  // The level controller may have asked for several loops (one per tick in the alert window);
  // stopping must end all of them, or the text would keep blinking after the time ran out.
  for (auto& h : alertLoops) h.Stop();
  alertLoops.clear();
  if (auto* t = text_levelTimer.Get()) t->color = timerColor;
}

void Screen_GameplayHUD::Button_BackOnTheRoadClicked() {
  if (auto* gm = GameManager::Instance.Get()) gm->BackOnTheRoad();
  ButtonFeedback::Press();
}

int Screen_GameplayHUD::RunningAlerts() const {
  int n = 0;
  for (const auto& h : alertLoops) n += h.IsRunning() ? 1 : 0;
  return n;
}

void Screen_GameplayHUD::Button_PauseClicked() {
  auto* gm = GameManager::Instance.Get();
  if (gm) gm->PauseGame();
  if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Pause);
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::BUTTON);
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->MediumImpact();
  if (gm) gm->FreezeTruck();
}

void Screen_GameplayHUD::PauseForLostFocus() {
  GameManager* game = GameManager::Instance.Get();
  GUIManager* gui = GUIManager::Instance.Get();
  Screen_GameplayHUD* hud = Instance.Get();
  if (!game || !gui || !hud || game->isPaused || game->isLevelComplete || game->isLevelFailed) return;
  if (gui->CURRENTSCREENNAME() == ZorScreenName::Hud) hud->Button_PauseClicked();
}

void Screen_GameplayHUD::Button_HornClicked() {
  auto* sound = ZorSoundManager::Instance.Get();
  if (!sound || !sound->IsSoundEnabled()) return;
  if (auto* source = audioSource.Get(); source && hornSoudClip) source->PlayOneShot(hornSoudClip);
}

void Screen_GameplayHUD::OnFrame() {
  const Input& in = GetWorld().input;
  if (InputBindings::Pressed(in, InputAction::Horn)) Button_HornClicked();
  if (InputBindings::Pressed(in, InputAction::Pause)) Button_PauseClicked();
  if (SceneObject* prompt = backOnRoadPrompt.Get()) {
    const GameManager* gm = GameManager::Instance.Get();
    const bool offer = gm && gm->OffersBackOnTheRoad();
    if (prompt->ActiveSelf() != offer) prompt->SetActive(offer);
  }
}

}  // namespace rr
