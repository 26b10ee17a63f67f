/*
 * Builds the main menu's first screen, copies the store details from the build settings into
 * Screen_Main and binds each button to a handler of that component. PLAY is also registered as the
 * screen's primary button for keyboard and gamepad. Whether Quit and the coin shortcut exist is
 * decided once, during the build, so a later change of developerMode does not alter a menu already
 * built.
 */
#include "ui/screens/MainScreenLayout.h"

#include "platform/application/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "run/GameManager.h"
#include "services/BuildSettings.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/Screen_Main.h"

namespace rr {

using F = UiFactory;

Screen_Main& MainScreenLayout::Build(SceneObject& canvas, const BuildSettings& settings, MenuKeys& keys) {
  SceneObject& s = F::Screen(canvas, "Main", ZorScreenName::Main, true, true);
  auto& screen = s.AddComponent<Screen_Main>();
  screen.promotedAppIdentifier = settings.promotedAppIdentifier;
  screen.storePageUrlPrefix = settings.storePageUrlPrefix;

  F::Caption(s, "Title", {0.5f, 0.0f}, {0, 230}, {1400, 220}, "RigRun", 180, TextAlign::Center, true);
  F::Caption(s, "Tagline", {0.5f, 0.0f}, {0, 450}, {1400, 70}, "Deliver the load. Beat the clock.", 44);

  Button& play = F::LabelledButton(s, "Play", {1.0f, 1.0f}, {-40, -40}, {460, 170}, Color::Rgb(Palette::kGo), "ui/play",
                                   "PLAY", 72);
  play.AddListener(F::Call(screen, &Screen_Main::Button_PlayClicked));
  keys.primaryButtons[ZorScreenName::Main] = play;

  // Sits in the left column above Quit: centred 60 below the middle and 150 high, it ends at 135,
  // and Quit starts at 175.
  F::LabelledButton(s, "CrossPromo", {0.0f, 0.5f}, {40, 60}, {460, 150}, Color::Rgb(Palette::kSecondary), "ui/truck",
                    "Our other game", 40)
      .AddListener(F::Call(screen, &Screen_Main::Button_CrossPromoClicked));
  // A page is left by its tab, not by the game.
  const Application* app = canvas.GetWorld().GetService<Application>();
  // Without an Application service the platform is unknown, and the Quit button is still added.
  if (!app || app->platform != PlatformKind::Browser)
    F::LabelledButton(s, "Quit", {0.0f, 0.5f}, {40, 240}, {460, 130}, Color::Rgb(Palette::kSecondary), "ui/close",
                      "Quit", 44)
        .AddListener(F::Call(screen, &Screen_Main::ExitButtonClick));

  // A developer's shortcut only: it would hand out coins to anyone.
  if (GameManager::developerMode)
    F::LabelledButton(s, "AddCoins", {0.5f, 1.0f}, {0, -40}, {440, 120}, Color::Rgb(Palette::kAccent), "ui/coin",
                      "+100,000 coins", 40)
        .AddListener(F::Call(screen, &Screen_Main::Button_DummyAddCoins));
  return screen;
}

}  // namespace rr
