/*
 * Shows the stored sound, music, vibration, bay assist and control settings in the widgets, and
 * turns clicks and slider moves into changes of those settings. The screen holds no copy of a
 * setting: UpdateUI reads them again from the services and the save. The step, toggle and control
 * handlers therefore change the setting first and call UpdateUI after it, so the widgets show what
 * was kept rather than what was asked for. OnActivate runs the same refresh, which picks up
 * changes made while the screen was closed.
 */
#include "ui/screens/Screen_Settings.h"

#include <cmath>
#include <cstdio>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"
#include "run/BayApproachAssist.h"
#include "run/GameManager.h"
#include "services/SavedVolume.h"
#include "services/ZorMusicManager.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"

namespace rr {

// Rounds to the nearest whole percent. 0.29f times 100 lies just under 29, so cutting off the
// decimals would print 28%, while lround gives 29%.
std::string Screen_Settings::Percent(float fraction) {
  const long whole = std::lround(static_cast<double>(fraction) * 100.0);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02ld%%", whole);
  return buffer;
}

float Screen_Settings::SoundVolume() const { return SavedVolume::Sound.Read(GetWorld()); }

float Screen_Settings::MusicVolume() const { return SavedVolume::Music.Read(GetWorld()); }

// Passes the value on without limiting it: a volume of 0.95 plus a step of 0.1 reaches the manager
// as 1.05. Without a manager the stored volume stays as it is.
void Screen_Settings::SetSoundVolume(float v) {
  if (auto* s = ZorSoundManager::Instance.Get()) s->SetSOUND_VOLUME(v);
}

void Screen_Settings::SetMusicVolume(float v) {
  if (auto* m = ZorMusicManager::Instance.Get()) m->SetMUSIC_VOLUME(v);
}

void Screen_Settings::OnActivate() {
  UpdateUI();
  if (auto* bar = TopBar::Instance.Get()) {
    bar->ShowButtonBack();
    bar->SetTitle(text_Title);
  }
}

// Safe to call at any time after a change, since it only writes to widgets and alters no setting.
void Screen_Settings::UpdateUI() {
  const float sound = SoundVolume();
  const float music = MusicVolume();
  if (auto* icon = button_sound.Get()) icon->sprite = sound > 0.0f ? sprite_soundOn : sprite_soundOff;
  // Set without notifying, because the sliders' change listeners call SetValueOfSound and
  // SetValueOfMusic, which end in UpdateUI again.
  if (auto* s = soundSlider.Get()) s->SetValueWithoutNotify(sound);
  if (auto* s = musicSlider.Get()) s->SetValueWithoutNotify(music);
  // The bar copies the slider and the text copies the bar, in that order, so the three agree. The
  // percentage is written only when both the bar and the slider are set.
  if (auto* fill = imageMusicProgress.Get(); fill && musicSlider) {
    fill->SetFillAmount(musicSlider->Value());
    if (auto* t = text_MusicProgressPercent.Get()) t->text = Percent(fill->fillAmount);
  }
  if (auto* fill = imageSoundProgress.Get(); fill && soundSlider) {
    fill->SetFillAmount(soundSlider->Value());
    if (auto* t = text_SoundProgressPercent.Get()) t->text = Percent(fill->fillAmount);
  }
  // The pair is switched together, so with only one of the two set neither is touched. Without a
  // vibrations manager the saved flag decides.
  if (image_vibrationOn && image_vibrationOff) {
    const auto* haptics = ZorVibrationsManager::Instance.Get();
    const bool on = haptics ? haptics->IsVibrationEnabled()
                            : SaveStore::GetFlag(GetWorld(), SaveKeys::IsVibrationEnabled);
    image_vibrationOn->Object().SetActive(on);
    image_vibrationOff->Object().SetActive(!on);
  }
  if (image_bayAssistOn && image_bayAssistOff) {
    const bool on = BayApproachAssist::Enabled(GetWorld());
    image_bayAssistOn->Object().SetActive(on);
    image_bayAssistOff->Object().SetActive(!on);
  }
  // Everything is switched off before one is switched on, so an earlier choice does not stay lit.
  for (auto& h : controlHighlighters)
    if (auto* o = h.Get()) o->SetActive(false);
  // The control types count from 1 and the list from 0: type 2 lights element 1. A value outside
  // the list leaves all of them dark.
  const int chosen = static_cast<int>(AppDataManager::CURRENT_CONTROLS(GetWorld()));
  if (chosen >= 1 && chosen <= static_cast<int>(controlHighlighters.size()))
    if (auto* o = controlHighlighters[static_cast<size_t>(chosen - 1)].Get()) o->SetActive(true);
}

void Screen_Settings::SetValueOfMusic() {
  if (auto* s = musicSlider.Get()) SetMusicVolume(s->Value());
  UpdateUI();
}

void Screen_Settings::SetValueOfSound() {
  if (auto* s = soundSlider.Get()) SetSoundVolume(s->Value());
  UpdateUI();
}

void Screen_Settings::Slider_SoundValueChanged() {
  if (auto* s = soundSlider.Get()) SetSoundVolume(s->Value());
}

// Steps from the saved volume, not from the slider: 0.5 with a step of 0.1 asks for 0.6, shown as
// 60%.
void Screen_Settings::Button_SoundClicked_Plus(float step) {
  SetSoundVolume(SoundVolume() + step);
  UpdateUI();
  ButtonFeedback::Press();
}

void Screen_Settings::Button_SoundClicked_Negtive(float step) {
  SetSoundVolume(SoundVolume() - step);
  UpdateUI();
  ButtonFeedback::Press();
}

void Screen_Settings::Button_MusicClicked_Plus(float step) {
  SetMusicVolume(MusicVolume() + step);
  UpdateUI();
  ButtonFeedback::Press();
}

void Screen_Settings::Button_MusicClicked_Negtive(float step) {
  SetMusicVolume(MusicVolume() - step);
  UpdateUI();
  ButtonFeedback::Press();
}

// Flips the manager's state when there is one, otherwise the saved flag itself, so the switch also
// works in a scene without the manager.
void Screen_Settings::ToggleVibration() {
  if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->SetVibration(!haptics->IsVibrationEnabled());
  else SaveStore::SetInt(GetWorld(), SaveKeys::IsVibrationEnabled, SaveStore::GetFlag(GetWorld(), SaveKeys::IsVibrationEnabled) ? 0 : 1);
  UpdateUI();
  ButtonFeedback::Press();
}

void Screen_Settings::Button_VibrationOnClicked() { ToggleVibration(); }
void Screen_Settings::Button_VibrationOffClicked() { ToggleVibration(); }

void Screen_Settings::ToggleBayAssist() {
  SaveStore::SetInt(GetWorld(), SaveKeys::BayAssist, BayApproachAssist::Enabled(GetWorld()) ? 0 : 1);
  UpdateUI();
  ButtonFeedback::Press();
}

void Screen_Settings::Button_BayAssistOnClicked() { ToggleBayAssist(); }
void Screen_Settings::Button_BayAssistOffClicked() { ToggleBayAssist(); }

// The index is the numeric value of a VehicleControlType, not a position in controlHighlighters.
// It is checked before the cast, so no other number gets saved.
void Screen_Settings::Button_VehicleControlsClicked(int index) {
  // Only the control kinds there are.
  if (index < static_cast<int>(VehicleControlType::BUTTONS) || index > static_cast<int>(VehicleControlType::TILT)) return;
  AppDataManager::SetCURRENT_CONTROLS(GetWorld(), static_cast<VehicleControlType>(index));
  UpdateUI();
  // The running level gets the choice read back after saving, so it drives with the same controls
  // that the highlight shows.
  if (auto* game = GameManager::Instance.Get()) game->VehicleControls(static_cast<int>(AppDataManager::CURRENT_CONTROLS(GetWorld())));
  ButtonFeedback::Press();
}

void Screen_Settings::Button_PrivacyClicked() {
  if (auto* app = GetWorld().GetService<Application>()) app->OpenUrl(privacyPageUrl);
  ButtonFeedback::Press();
}

void Screen_Settings::Button_CloseClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
  ButtonFeedback::Press();
}

}  // namespace rr
