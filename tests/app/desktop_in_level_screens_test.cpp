// The in-level screens drawn by the desktop renderer in a real window (Xvfb in CI): the win screen
// in the middle of its star reveal, the transition, pause, fail, revive and the rating pop-up, each
// written as PNG beside the test binary and checked to be a picture with the screen's own colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowedGame.h"
#include "app/Game.h"
#include "desktop/DesktopHost.h"
#include "desktop/image/ImageFiles.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "run/GameManager.h"
#include "ui/screens/ZorRateManager.h"

namespace rr {
namespace {

class DesktopInLevelScreens : public WindowedGame {
 protected:
  void SetUp() override { Open("in-level-screens", "easy:1"); }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) app->Step(1.0f / 60.0f);
  }
  void Click(const std::string& path) {
    SceneObject* o = W().Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->GetComponent<Button>()->Click()) << path;
  }
  // Writes the next frame as `name`.png; returns the share of the picture in its commonest colour.
  double Shot(const std::string& name) {
    app->CaptureNextFrame();
    app->Step(1.0f / 60.0f);
    const std::string file = RIGRUN_TEST_BINARY_DIR "/screen_" + name + ".png";
    EXPECT_TRUE(app->WriteScreenshot(file)) << file;
    return SpreadOf(ImageFiles::Load(file)).dominantShare;
  }
};

TEST_F(DesktopInLevelScreens, EachScreenDrawsOverTheLevel) {
  // Not the first win on this device: no rating pop-up over the reveal.
  W().GetService<KeyValueStore>()->SetInt("LEVEL_SESSIONS", 1);
  Run(4.6);
  Click("Canvas/GameplayHUD/Pause");
  Run(0.3);
  EXPECT_LT(Shot("pause"), 0.6);
  Click("Canvas/Pause/Panel/Resume");
  Run(1.0);

  GameManager::Instance->timer = 70.0f;
  GameManager::Instance->LevelCompleted();
  Run(2.5 + 0.75);
  EXPECT_LT(Shot("win_reveal"), 0.6);
  Run(1.5);
  ZorRateManager::Instance->RateGame();
  Run(0.3);
  EXPECT_LT(Shot("rating"), 0.6);
  Click("Canvas/RatingPopUp/Panel/NotNow");

  Click("Canvas/Win/Restart");
  Run(1.0);
  // The road covers nearly everything: its own colours, not the level's.
  EXPECT_LT(Shot("transition"), 0.7);
  Run(1.1);
  ASSERT_EQ(W().ActiveScene(), "GamePlay");
  Run(0.25);
  EXPECT_LT(Shot("transition_out"), 0.7);

  Run(4.5);
  GameManager::Instance->LevelFailed(GameManager::kFailHurdle);
  Run(1.8);
  EXPECT_LT(Shot("fail"), 0.6);
  Click("Canvas/Lose/Continue");
  Run(0.3);
  EXPECT_LT(Shot("revive"), 0.6);
}

}  // namespace
}  // namespace rr
