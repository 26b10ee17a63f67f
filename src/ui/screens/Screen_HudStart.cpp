// The start countdown.
#include "ui/screens/Screen_HudStart.h"
#include "run/GameTags.h"

#include <string>

#include "platform/core/InputBindings.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "services/ZorSoundManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"

namespace rr {

void Screen_HudStart::OnActivate() {
  if (auto* bar = TopBar::Instance.Get()) bar->Hide();
  if (auto* bar = BottomBar::Instance.Get()) bar->Hide();
  const LevelsManager* levels = LevelsManager::Instance.Get();
  const Level* level = levels ? levels->currentSelectedLevel.get() : nullptr;
  auto show = [](Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
      t->text = value;
      t->Object().SetActive(!value.empty());
    }
  };
  show(text_LevelName, level ? level->name : std::string());
  show(text_LevelDescription, level ? level->description : std::string());
  // Back from a pause taken during the count: the run stays held and the count goes on from
  // where it was.
  if (interrupted) {
    interrupted = false;
    if (auto* gm = GameManager::Instance.Get()) gm->isPaused = true;
    StartRoutine(counting ? StarCounter() : SetCinemticCamera());
  }
}

void Screen_HudStart::OnDeactivate() {
  if (counterNumber > 0) interrupted = true;
}

void Screen_HudStart::OnFrame() {
  // P, Escape and Start pause the count as they pause the drive.
  if (!InputBindings::Pressed(GetWorld().input, InputAction::Pause)) return;
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui || gui->CURRENTPANEL() != &Object() || counterNumber <= 0) return;
  GameManager* gm = GameManager::Instance.Get();
  if (gm) gm->PauseGame();
  gui->OpenScreenExplicitly(ZorScreenName::Pause);
  ButtonFeedback::Press();
  if (gm) gm->FreezeTruck();
}

void Screen_HudStart::OnCreate() {
  if (auto* gm = GameManager::Instance.Get()) gm->isPaused = true;
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Stop(SoundType::Win);
  // OnCreate runs just before the first OnActivate, while the object is already active.
  StartRoutine(SetCinemticCamera());
}

TimedRoutine Screen_HudStart::SetCinemticCamera() {
  // The one scaled wait of the intro: it holds while the world is stopped.
  co_await WaitSeconds(1.0);
  if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::GameStart);
  if (auto* t = text_Counter.Get()) t->text = std::to_string(counterNumber);
  counting = true;
  StartRoutine(StarCounter());
}

// One tick of the count per run; it starts itself again for the next one. From 3, the ticks show
// "2", "1" and "Go" after one, two and three real seconds. Real time keeps the count independent
// of the time scale.
TimedRoutine Screen_HudStart::StarCounter() {
  co_await WaitRealSeconds(1.0);
  --counterNumber;
  if (counterNumber == 0) {
    // The truck's sounds are switched on only here, at the end of the count; a missing truck or
    // child is skipped.
    if (auto* gm = GameManager::Instance.Get())
      if (auto* truck = gm->vehicle.Get())
        if (auto* sounds = truck->FindChild(ChildNames::AllAudioSources)) sounds->SetActive(true);
    // The driving camera goes on before the cinematic one goes off, so there is no moment between
    // with both off.
    if (auto* cam = drivingCamera.Get()) cam->SetActive(true);
    if (auto* cam = cinematicCamera.Get()) cam->SetActive(false);
    if (auto* t = text_Counter.Get()) t->text = "Go";
    // Full screen: this hides the start HUD, which ends this routine once it returns here.
    if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::Hud);
  } else {
    const std::string value = std::to_string(counterNumber);
    if (auto* t = text_Counter.Get()) t->text = value;
    // Only 2 and 1 reach this branch, hence the bools "Anim2" and "Anim1".
    if (auto* cam = cinematicCamera.Get())
      if (auto* rig = cam->Child(0))
        if (auto* anim = rig->GetComponent<Animator>()) anim->SetBool("Anim" + value, true);
  }
  // After "Go" the opened HUD has hidden this object, so the check fails and the chain of ticks
  // ends.
  if (Object().ActiveInHierarchy()) StartRoutine(StarCounter());
}

}  // namespace rr
