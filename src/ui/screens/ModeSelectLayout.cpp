/*
 * Puts the mode select together from one table: a row holds a card's texts, its picture and the
 * screen method that a press on it calls. The loop turns rows into cards and hands their
 * highlights to the screen, then CONTINUE is wired to the screen's ModeSelect and registered as
 * this screen's primary button in the menu keys.
 */
#include "ui/screens/ModeSelectLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/Screen_ModeSelect.h"

namespace rr {

using F = UiFactory;

Screen_ModeSelect& ModeSelectLayout::Build(SceneObject& canvas, MenuKeys& keys) {
  SceneObject& s = F::Screen(canvas, "ModeSelect", ZorScreenName::ModeSelect, true);
  auto& screen = s.AddComponent<Screen_ModeSelect>();
  const struct {
    const char* name;
    const char* title;
    const char* blurb;
    const char* icon;
    void (Screen_ModeSelect::*pick)(int);
  } cards[] = {
      {"Free", "FREE", "Open roads, a random job", "ui/steering", &Screen_ModeSelect::Button_FreeModeClicked},
      {"Easy", "EASY", "Learn the trade, level by level", "ui/truck", &Screen_ModeSelect::Button_EasyModeClicked},
      {"Hard", "HARD", "Tight clocks, heavy loads", "ui/fuel", &Screen_ModeSelect::Button_HardModeClicked},
  };
  // The card's index sets its place: x offsets of -560, 0 and 560 with a width of 500 leave gaps
  // of 60.
  for (int i = 0; i < 3; ++i) {
    SceneObject& card = F::Node(s, cards[i].name, {0.5f, 0.5f}, {(i - 1) * 560.0f, 20}, {500, 500});
    Button& b = F::IconButton(card, Color::Rgb(Palette::kPanel, Palette::kPanelAlpha));
    F::Caption(card, "Name", {0.5f, 0.0f}, {0, 300}, {460, 90}, cards[i].title, 68, TextAlign::Center, true);
    F::Caption(card, "Blurb", {0.5f, 0.0f}, {0, 390}, {440, 70}, cards[i].blurb, 32);
    SceneObject& icon = F::Node(card, "Picture", {0.5f, 0.0f}, {0, 50}, {220, 220});
    Image& img = icon.AddComponent<Image>(Color{}, cards[i].icon);
    img.preserveAspect = true;
    // The picture lies over the card's button, so it must not catch the press itself.
    img.raycastTarget = false;
    // Pushed in card order, so entry i belongs to the card whose listener passes i.
    screen.hoverImage.emplace_back(F::Highlight(card));
    b.AddListener(F::Call(screen, cards[i].pick, i));
  }
  Button& go = F::LabelledButton(s, "Continue", {1.0f, 1.0f}, {-40, -40}, {460, 170}, Color::Rgb(Palette::kGo),
                                 "ui/arrow-right", "CONTINUE", 56);
  go.AddListener(F::Call(screen, &Screen_ModeSelect::ModeSelect));
  keys.primaryButtons[ZorScreenName::ModeSelect] = go;
  return screen;
}

}  // namespace rr
