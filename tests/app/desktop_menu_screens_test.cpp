// The menu screens drawn by the desktop renderer in a real window (Xvfb in CI): the daily reward a
// fresh save opens by itself, the main menu, the garage, mode select, level select, settings and
// the avatars, each reached by its buttons, written as PNG beside the test binary and checked to be
// a picture of its own, not a blank and not the screen it was opened from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "WindowedGame.h"
#include "app/Game.h"
#include "desktop/DesktopHost.h"
#include "desktop/image/ImageFiles.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/framework/GUIManager.h"

namespace rr {
namespace {

class DesktopMenuScreens : public WindowedGame {
 protected:
  void SetUp() override { Open("menu-screens"); }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) app->Step(1.0f / 60.0f);
  }
  void Click(const std::string& path) {
    SceneObject* o = W().Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->GetComponent<Button>()->Click()) << path;
    // Long enough for a screen's opening tweens to settle.
    Run(1.0);
  }
  ZorScreenName Current() { return GUIManager::Instance->CURRENTSCREENNAME(); }
  // Writes the next frame as menu_`name`.png and keeps it for comparing with the others.
  void Shot(const std::string& name) {
    app->CaptureNextFrame();
    app->Step(1.0f / 60.0f);
    const std::string file = RIGRUN_TEST_BINARY_DIR "/menu_" + name + ".png";
    ASSERT_TRUE(app->WriteScreenshot(file)) << file;
    shots[name] = ImageFiles::Load(file);
    EXPECT_LT(SpreadOf(shots[name]).dominantShare, 0.6) << name << " is nearly one colour";
  }
  // Share of the pixels in which two pictures differ by more than a rounding.
  double Difference(const std::string& a, const std::string& b) {
    const PixelImage& x = shots[a];
    const PixelImage& y = shots[b];
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.height, y.height);
    size_t differ = 0, total = 0;
    for (int row = 0; row < x.height && row < y.height; ++row)
      for (int col = 0; col < x.width && col < y.width; ++col, ++total) {
        const uint8_t* p = x.At(col, row);
        const uint8_t* q = y.At(col, row);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++differ;
      }
    return total ? double(differ) / double(total) : 0.0;
  }

  std::map<std::string, PixelImage> shots;
};

TEST_F(DesktopMenuScreens, EachMenuScreenDrawsAPictureOfItsOwn) {
  // The scene's transition clears, and a fresh save's first day waits to be claimed.
  Run(3.0);
  ASSERT_EQ(Current(), ZorScreenName::DailyReward);
  Shot("daily_reward");
  Click("Canvas/DailyReward/Panel/Back");
  ASSERT_EQ(Current(), ZorScreenName::Main);
  Shot("main");

  Click("Canvas/Main/Play");
  ASSERT_EQ(Current(), ZorScreenName::Garage);
  Shot("garage");
  Click("Canvas/Garage/Next");
  ASSERT_EQ(Current(), ZorScreenName::ModeSelect);
  Shot("mode_select");
  Click("Canvas/ModeSelect/Continue");
  ASSERT_EQ(Current(), ZorScreenName::LevelSelect);
  Shot("level_select");

  Click("Canvas/TopBar/Settings");
  ASSERT_EQ(Current(), ZorScreenName::Settings);
  Shot("settings");
  Click("Canvas/TopBar/Back");
  Click("Canvas/TopBar/Avatar");
  ASSERT_EQ(Current(), ZorScreenName::Avatar);
  Shot("avatars");

  // Each screen changes a good part of the window from the one it was opened from.
  const char* order[] = {"daily_reward", "main", "garage", "mode_select", "level_select", "settings", "avatars"};
  for (size_t i = 1; i < std::size(order); ++i)
    EXPECT_GT(Difference(order[i - 1], order[i]), 0.05) << order[i] << " looks like " << order[i - 1];
}

}  // namespace
}  // namespace rr
