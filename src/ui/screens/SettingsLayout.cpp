/*
 * Creates the settings panel's widgets and connects them to one Screen_Settings component. Volume
 * and Toggle each build a group of widgets and hand back pointers to the parts that Build needs.
 * Build stores those parts in the screen's references and adds the screen's handlers as listeners,
 * so the component has to exist before the rows are wired. The switches, bars and percentages get
 * no state here; Screen_Settings::UpdateUI gives it to them.
 */
#include "ui/screens/SettingsLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/BuildSettings.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/Screen_Settings.h"

namespace rr {

namespace {

using F = UiFactory;

// One volume row: icon, minus, slider over its fill bar, plus, percentage.
struct VolumeRow {
  // Plain pointers to widgets that live in the row's objects. They serve only to carry the parts
  // to Build, which keeps what it needs as references.
  Slider* slider;
  Image* fill;
  Text* percent;
  Image* icon;
  Button* minus;
  Button* plus;
};

// Builds one row at height y of the panel. Build places its rows 150 apart, at 40, 190, 340 and
// 490, and this row is 130 high, which leaves a gap of 20 before the next.
VolumeRow Volume(SceneObject& panel, const char* name, float y, const char* icon, const char* label) {
  SceneObject& row = F::Node(panel, name, {0.5f, 0.0f}, {0, y}, {1200, 130});
  F::Caption(row, "Name", {0.0f, 0.5f}, {130, 0}, {200, 80}, label, 40, TextAlign::Left, true);
  Image& pic = F::Node(row, "Icon", {0.0f, 0.5f}, {20, 0}, {90, 90}).AddComponent<Image>(Color{}, icon);
  pic.preserveAspect = true;
  // The picture and the fill bar are only decoration, so they are kept from catching the pointer.
  pic.raycastTarget = false;
  Button& minus = F::LabelledButton(row, "Minus", {0.0f, 0.5f}, {330, 0}, {130, 130}, Color::Rgb(Palette::kSecondary),
                                    nullptr, "-", 80);
  // The track holds two layers of the same size: the fill image that shows the volume, and the
  // slider that takes the drag.
  SceneObject& track = F::Node(row, "Track", {0.0f, 0.5f}, {490, 0}, {400, 60});
  Image& fill = F::Fill(track, "Fill").AddComponent<Image>(Color::Rgb(Palette::kGo), "ui/rounded");
  fill.fillMethod = FillMethod::Horizontal;
  fill.raycastTarget = false;
  Slider& slider = F::Fill(track, "Slider").AddComponent<Slider>();
  // The slider's own fill is fully transparent, so the image beneath it is the one bar seen.
  // UpdateUI copies the slider's value into that image.
  slider.fillColor = Color{0, 0, 0, 0};
  Button& plus = F::LabelledButton(row, "Plus", {0.0f, 0.5f}, {920, 0}, {130, 130}, Color::Rgb(Palette::kSecondary),
                                   nullptr, "+", 80);
  // Left empty, since UpdateUI writes the percentage.
  Text& percent = F::Caption(row, "Percent", {1.0f, 0.5f}, {0, 0}, {130, 80}, "", 40, TextAlign::Right, true);
  return {&slider, &fill, &percent, &pic, &minus, &plus};
}

// A switch: icon, name, and an ON and an OFF button in one place (only one is shown at a time).
struct OnOff {
  // Both buttons of one switch. UpdateUI activates one and deactivates the other.
  Button* on;
  Button* off;
};

// Places the parts relative to `at`. The two buttons get the same offset and size, so the switch
// does not move when one replaces the other.
OnOff Toggle(SceneObject& row, Vec2 at, const char* icon, const char* label) {
  Image& pic = F::Node(row, "Icon", {0.0f, 0.5f}, at, {90, 90}).AddComponent<Image>(Color{}, icon);
  pic.raycastTarget = false;
  F::Caption(row, "Name", {0.0f, 0.5f}, at + Vec2(110, 0), {250, 80}, label, 40, TextAlign::Left, true);
  Button& on = F::LabelledButton(row, "On", {0.0f, 0.5f}, at + Vec2(370, 0), {220, 120}, Color::Rgb(Palette::kGo),
                                 "ui/check", "ON", 44);
  Button& off = F::LabelledButton(row, "Off", {0.0f, 0.5f}, at + Vec2(370, 0), {220, 120},
                                  Color::Rgb(Palette::kSecondary), "ui/close", "OFF", 44);
  return {&on, &off};
}

}  // namespace

// Builds the whole screen under the canvas and returns its component, which lives on the new
// screen object.
Screen_Settings& SettingsLayout::Build(SceneObject& canvas, const BuildSettings& settings) {
  SceneObject& s = F::Screen(canvas, "Settings", ZorScreenName::Settings, true);
  auto& screen = s.AddComponent<Screen_Settings>();
  screen.privacyPageUrl = settings.privacyPageUrl;
  // Right of the bottom bar's buttons, under the top bar.
  SceneObject& panel = F::Node(s, "Panel", {0.5f, 0.5f}, {280, 40}, {1280, 800});
  F::Panel(panel);

  // A tenth of the full volume, so a click moves the percentage by 10 points.
  const float step = 0.1f;
  VolumeRow sound = Volume(panel, "Sound", 40, "ui/sound-on", "Sound");
  VolumeRow music = Volume(panel, "Music", 190, "ui/music", "Music");
  screen.soundSlider = *sound.slider;
  screen.imageSoundProgress = *sound.fill;
  screen.text_SoundProgressPercent = *sound.percent;
  screen.button_sound = *sound.icon;
  screen.musicSlider = *music.slider;
  screen.imageMusicProgress = *music.fill;
  screen.text_MusicProgressPercent = *music.percent;
  // The slider references are assigned above, and these handlers read the new value through them.
  sound.slider->onValueChanged.push_back(F::Call(screen, &Screen_Settings::SetValueOfSound));
  music.slider->onValueChanged.push_back(F::Call(screen, &Screen_Settings::SetValueOfMusic));
  // Minus and plus are bound to the same positive step; the Negtive handlers do the subtracting.
  sound.minus->AddListener(F::Call(screen, &Screen_Settings::Button_SoundClicked_Negtive, step));
  sound.plus->AddListener(F::Call(screen, &Screen_Settings::Button_SoundClicked_Plus, step));
  music.minus->AddListener(F::Call(screen, &Screen_Settings::Button_MusicClicked_Negtive, step));
  music.plus->AddListener(F::Call(screen, &Screen_Settings::Button_MusicClicked_Plus, step));

  // Vibration and the bay assist share a row: each a name and one button showing its state.
  SceneObject& haptics = F::Node(panel, "Vibration", {0.5f, 0.0f}, {-310, 340}, {620, 130});
  OnOff vibration = Toggle(haptics, {20, 0}, "ui/vibration", "Vibration");
  vibration.on->AddListener(F::Call(screen, &Screen_Settings::Button_VibrationOnClicked));
  vibration.off->AddListener(F::Call(screen, &Screen_Settings::Button_VibrationOffClicked));
  // The image is the one on the button's own object, so when UpdateUI switches that object the
  // whole button disappears, label included. This needs LabelledButton to put an Image there, as
  // the result is used without a check.
  screen.image_vibrationOn = *vibration.on->Object().GetComponent<Image>();
  screen.image_vibrationOff = *vibration.off->Object().GetComponent<Image>();
  SceneObject& assist = F::Node(panel, "BayAssist", {0.5f, 0.0f}, {310, 340}, {620, 130});
  OnOff bay = Toggle(assist, {10, 0}, "ui/pedal", "Bay assist");
  bay.on->AddListener(F::Call(screen, &Screen_Settings::Button_BayAssistOnClicked));
  bay.off->AddListener(F::Call(screen, &Screen_Settings::Button_BayAssistOffClicked));
  screen.image_bayAssistOn = *bay.on->Object().GetComponent<Image>();
  screen.image_bayAssistOff = *bay.off->Object().GetComponent<Image>();

  SceneObject& controls = F::Node(panel, "Controls", {0.5f, 0.0f}, {0, 490}, {1240, 140});
  F::Caption(controls, "Name", {0.0f, 0.5f}, {20, 0}, {330, 80}, "Controls", 40, TextAlign::Left, true);
  // The order is a rule: entry k stands for VehicleControlType k + 1. Moving an entry would make
  // its button choose, and light up for, another kind of control.
  const struct {
    const char* name;
    const char* label;
    const char* icon;
  } kinds[] = {{"Buttons", "Buttons", "ui/pedal"}, {"Steering", "Wheel", "ui/steering"}, {"Tilt", "Tilt", "ui/hand"}};
  // For k = 1 the Wheel button sits at 660, its highlight becomes element 1 and a click passes 2.
  // The step of 290 leaves 20 between buttons 270 wide.
  for (int k = 0; k < 3; ++k) {
    Button& b = F::LabelledButton(controls, kinds[k].name, {0.0f, 0.5f}, {370 + k * 290.0f, 0}, {270, 120},
                                  Color::Rgb(Palette::kSecondary), kinds[k].icon, kinds[k].label, 38);
    // Added in the same pass as its button, which keeps the list in the order that UpdateUI
    // indexes.
    screen.controlHighlighters.emplace_back(F::Highlight(b.Object()));
    b.AddListener(F::Call(screen, &Screen_Settings::Button_VehicleControlsClicked, k + 1));
  }

  F::LabelledButton(panel, "Privacy", {0.0f, 1.0f}, {40, -40}, {420, 120}, Color::Rgb(Palette::kSecondary), nullptr,
                    "Privacy policy", 38)
      .AddListener(F::Call(screen, &Screen_Settings::Button_PrivacyClicked));
  F::LabelledButton(panel, "Close", {1.0f, 1.0f}, {-40, -40}, {380, 130}, Color::Rgb(Palette::kGo), "ui/check", "DONE",
                    48)
      .AddListener(F::Call(screen, &Screen_Settings::Button_CloseClicked));
  return screen;
}

}  // namespace rr
