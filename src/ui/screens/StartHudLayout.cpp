// The start HUD's widget tree: a soft vignette, the level's name and job, a caption and the count
// in the middle.
#include "ui/screens/StartHudLayout.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/Screen_HudStart.h"

namespace rr {

// Puts a shade and four centred texts on a screen that fills the canvas. The name, the job and the
// count start empty and are handed to Screen_HudStart; the caption's text is fixed, so it is not.
StartHudLayout::Parts StartHudLayout::Build(SceneObject& canvas) {
  using F = UiFactory;
  SceneObject& screen = F::Fill(canvas, "HudStart");
  screen.AddComponent<ZorScreen>(ZorScreenName::HudStart, true, true);

  SceneObject& shade = F::Fill(screen, "Shade");
  Image& vignette = shade.AddComponent<Image>(Color{0.02f, 0.04f, 0.08f, 0.55f}, "ui/shadow");
  vignette.raycastTarget = false;

  // Offsets are from the centre, with negative y above it: the name at -420, the job at -335 and
  // the caption at -250 stand over the count at 20.
  SceneObject& name = F::Node(screen, "LevelName", Vec2(0.5f, 0.5f), Vec2(0.0f, -420.0f), Vec2(1500.0f, 100.0f));
  Text& nameText = F::Label(name, "", 72.0f, TextAlign::Center, true);
  // Lets a long name be drawn smaller to stay within its 1500 by 100 box.
  nameText.shrinkToFit = true;
  nameText.outlineWidth = 3.0f;
  nameText.outlineColor = Color{0.0f, 0.0f, 0.0f, 0.6f};
  SceneObject& job = F::Node(screen, "LevelDescription", Vec2(0.5f, 0.5f), Vec2(0.0f, -335.0f), Vec2(1600.0f, 60.0f));
  Text& jobText = F::Label(job, "", 40.0f, TextAlign::Center);
  jobText.shrinkToFit = true;
  jobText.outlineWidth = 2.0f;
  jobText.outlineColor = Color{0.0f, 0.0f, 0.0f, 0.6f};

  SceneObject& caption = F::Node(screen, "Caption", Vec2(0.5f, 0.5f), Vec2(0.0f, -250.0f), Vec2(900.0f, 80.0f));
  F::Label(caption, "GET READY", 64.0f, TextAlign::Center, true).color = Color::Rgb(Palette::kAccent);

  SceneObject& counter = F::Node(screen, "Counter", Vec2(0.5f, 0.5f), Vec2(0.0f, 20.0f), Vec2(700.0f, 360.0f));
  Text& count = F::Label(counter, "", 300.0f, TextAlign::Center, true);
  count.outlineWidth = 6.0f;
  count.outlineColor = Color{0.0f, 0.0f, 0.0f, 0.6f};

  auto& hudStart = screen.AddComponent<Screen_HudStart>();
  hudStart.text_Counter = count;
  hudStart.text_LevelName = nameText;
  hudStart.text_LevelDescription = jobText;
  // The screen manager shows it as the scene's first screen.
  screen.SetActive(false);
  // The component sits on the screen object itself, so both pointers are good for as long as that
  // object exists.
  return {&screen, &hudStart};
}

}  // namespace rr
