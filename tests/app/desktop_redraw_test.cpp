// Drawing on change in the real game's menus (a window under Xvfb in CI): once a screen has
// settled its frames draw nothing, neither the 3D view nor the UI, while the logic runs on; a
// pointer's tap is drawn in the frame it arrives, and a screen it opens shows at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowedGame.h"
#include "app/Game.h"
#include "desktop/DesktopHost.h"
#include "platform/core/World.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "ui/framework/GUIManager.h"
#include "ui/screens/MenuShowcase.h"

namespace rr {
namespace {

class DesktopRedraw : public WindowedGame {
 protected:
  void SetUp() override { Open("redraw"); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) app->Step(1.0f / 60.0f);
  }
  ZorScreenName Current() { return GUIManager::Instance->CURRENTSCREENNAME(); }
  // A left button pressed and let go over the middle of `path`, as SDL hands them in.
  void Tap(const std::string& path) {
    SceneObject* o = W().Find(path);
    ASSERT_NE(o, nullptr) << path;
    UiElement e;
    ASSERT_TRUE(UiLayout::Find(*o, app->Ui().windowSize, e)) << path;
    const Vec2 c = e.WindowRect().Center();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = static_cast<int>(c.x);
      ev.button.y = static_cast<int>(c.y);
      SDL_PushEvent(&ev);
    }
  }
  // Runs `frames` frames of a settled screen: how many were drawn, and with their 3D view.
  struct Drawn {
    int frames, scenes;
  };
  Drawn Still(int frames) {
    const int f0 = app->FramesDrawn(), s0 = app->ScenesDrawn();
    const double t0 = W().time.realTime;
    Run(frames);
    EXPECT_GT(W().time.realTime, t0 + (frames - 1) / 60.0) << "the logic ran its frames";
    return {app->FramesDrawn() - f0, app->ScenesDrawn() - s0};
  }
};

TEST_F(DesktopRedraw, SettledMenuScreensDrawNothingAndATapDrawsInItsFrame) {
  // The scene's transition clears, and a fresh save's first day waits to be claimed.
  Run(180);
  ASSERT_EQ(Current(), ZorScreenName::DailyReward);
  const Drawn reward = Still(120);
  EXPECT_EQ(reward.scenes, 0);
  EXPECT_EQ(reward.frames, 0);

  // The tap closes the pop-up in the frame SDL hands it in, and that frame is drawn.
  Tap("Canvas/DailyReward/Panel/Back");
  const int before = app->FramesDrawn();
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(Current(), ZorScreenName::Main);
  EXPECT_EQ(app->FramesDrawn(), before + 1);

  struct Screen {
    const char* tap;  // what opens it from the one before ("" for the main menu)
    ZorScreenName name;
  };
  const Screen screens[] = {{"", ZorScreenName::Main},
                            {"Canvas/Main/Play", ZorScreenName::Garage},
                            {"Canvas/Garage/Next", ZorScreenName::ModeSelect},
                            {"Canvas/ModeSelect/Continue", ZorScreenName::LevelSelect}};
  for (const Screen& s : screens) {
    if (*s.tap) {
      Tap(s.tap);
      app->Step(1.0f / 60.0f);
    }
    ASSERT_EQ(Current(), s.name) << s.tap;
    // The main screen's camera drift rests after a while alone (a minute in the game).
    if (auto* drift = W().FindComponent<MenuShowcase>()) drift->restAfter = 0.2f, drift->easeSeconds = 0.5f;
    Run(90);  // the screen's opening tweens settle
    const Drawn d = Still(120);
    EXPECT_EQ(d.scenes, 0) << "3D views drawn on a settled screen, after " << s.tap;
    EXPECT_EQ(d.frames, 0) << "frames drawn on a settled screen, after " << s.tap;
  }

  // A pointer that only moves is drawn in its frame too (a hover may light something up).
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 300;
  SDL_PushEvent(&move);
  const int beforeMove = app->FramesDrawn();
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(app->FramesDrawn(), beforeMove + 1);
  EXPECT_EQ(Still(30).frames, 0);
}

TEST_F(DesktopRedraw, AScreenshotOfAStillScreenIsAFullPicture) {
  Run(240);
  const Drawn d = Still(60);
  ASSERT_EQ(d.frames, 0);
  // Asked for on a still screen, the frame is drawn afresh (its back buffer is read).
  ASSERT_TRUE(app->CaptureNextFrame());
  app->Step(1.0f / 60.0f);
  EXPECT_LT(SpreadOf(app->Captured()).dominantShare, 0.6) << "a blank or one-colour capture";
}

}  // namespace
}  // namespace rr
