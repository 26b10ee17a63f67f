// Settings: sound and music volume (sliders and step buttons, fill bars and percentages),
// haptics on or off, the bay assist on or off, the driving controls, and the privacy page. Every change is stored at once
// through the managers that own it; a running level takes a new control choice at once. Any
// widget left unset is skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class Image;
class SceneObject;
class Slider;
class Text;

class Screen_Settings : public Component {
 public:
  Ref<Slider> musicSlider;
  Ref<Slider> soundSlider;
  Ref<Image> button_sound;
  Ref<Image> image_vibrationOff;
  Ref<Image> image_vibrationOn;
  std::string sprite_soundOn = "ui/sound-on";
  std::string sprite_soundOff = "ui/sound-off";
  // Shown while the bay assist (slowing the rig as it nears a parking bay too fast) is on / off.
  Ref<Image> image_bayAssistOn;
  Ref<Image> image_bayAssistOff;
  Ref<Image> imageMusicProgress;
  Ref<Image> imageSoundProgress;
  // Element k - 1 highlights VehicleControlType k.
  std::vector<Ref<SceneObject>> controlHighlighters;
  std::string text_Title = "Settings";
  Ref<Text> text_MusicProgressPercent;
  Ref<Text> text_SoundProgressPercent;
  std::string privacyPageUrl;

  // 0.5 -> "50%", 0.05 -> "05%", 1 -> "100%", 0 -> "00%".
  static std::string Percent(float fraction);

  void OnActivate() override;
  void UpdateUI();
  void SetValueOfMusic();
  void SetValueOfSound();
  void Slider_SoundValueChanged();
  void Button_SoundClicked_Plus(float step);
  void Button_SoundClicked_Negtive(float step);
  void Button_MusicClicked_Plus(float step);
  void Button_MusicClicked_Negtive(float step);
  void Button_VibrationOnClicked();
  void Button_VibrationOffClicked();
  // Both toggle the bay assist; only the one matching its state is shown.
  void Button_BayAssistOnClicked();
  void Button_BayAssistOffClicked();
  void Button_VehicleControlsClicked(int index);
  void Button_PrivacyClicked();
  void Button_CloseClicked();

 private:
  float SoundVolume() const;
  float MusicVolume() const;
  static void SetSoundVolume(float v);
  static void SetMusicVolume(float v);
  void ToggleVibration();
  void ToggleBayAssist();
};

}  // namespace rr
