// The desktop start as the executable does it: content and save load on a worker thread while the
// window opens, and the game that comes out is the same as one started step by step: the desktop
// services installed over the headless ones, the first scene drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PictureChecks.h"
#include "app/Game.h"
#include "content/GameContent.h"
#include "desktop/DesktopHost.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/UiEventSystem.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

DesktopOptions QuietWindow() {
  DesktopOptions d;
  d.vsync = false;
  d.audio = false;
  d.hiddenWindow = true;
  return d;
}

TEST(DesktopStart, ContentLoadedBesideTheWindowMakesTheSameGameAndItsMenuDraws) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  if (!DisplayAvailable(why)) GTEST_SKIP() << "no display (" << why << "); run under xvfb-run";
  const fs::path dir = RIGRUN_TEST_BINARY_DIR "/desktop-start";
  fs::remove_all(dir);
  AppOptions options;
  options.dataDir = dir.string();
  options.seed = 5;
  Game game(options);
  std::string error;
  std::unique_ptr<DesktopHost> app = game.OpenDesktop(QuietWindow(), error);
  ASSERT_NE(app, nullptr) << error;
  EXPECT_TRUE(game.Prepared());
  EXPECT_TRUE(fs::exists(dir)) << "the save folder was made beside the window";
  EXPECT_FALSE(fs::is_empty(dir / "gl-programs")) << "the shader programs are kept beside the save";

  // The desktop's application service replaced the headless one the worker installed, and kept
  // what the content set on it.
  World& world = game.GetWorld();
  const Application* service = world.GetService<Application>();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->platform, PlatformKind::Desktop);
  EXPECT_EQ(service->contentRoot, (game.Content().Root() / "content").string());
  EXPECT_FALSE(service->qualityLevels.empty());
  EXPECT_NE(world.GetService<UiEventSystem>(), nullptr);

  ASSERT_TRUE(game.StartFirstScene());
  app->CaptureNextFrame();
  ASSERT_TRUE(app->Step(1.0f / 60.0f));
  EXPECT_LT(SpreadOf(app->Captured()).dominantShare, 0.9) << "the first menu frame is a picture";
  // Both pieces of work that ran beside the window are in the profile, and the main thread's
  // steps still add up to the first frame.
  const auto& beside = app->Profiler().BesideSteps();
  ASSERT_EQ(beside.size(), 2u);
  EXPECT_EQ(beside[0].first, "content and save");
  EXPECT_EQ(beside[1].first, "fonts");
  double sum = 0.0;
  for (const auto& [step, ms] : app->Profiler().StartupSteps()) sum += ms;
  EXPECT_NEAR(sum, app->Profiler().StartToFirstFrameMs(), 1e-6);
  app->Shutdown();
}

TEST(DesktopStart, BadContentEndsTheStartEvenWhenTheWindowOpened) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  if (!DisplayAvailable(why)) GTEST_SKIP() << "no display (" << why << "); run under xvfb-run";
  const fs::path root = RIGRUN_TEST_BINARY_DIR "/desktop-start-empty";
  fs::remove_all(root);
  fs::create_directories(root / "content");
  AppOptions options;
  options.contentRoot = root.string();
  options.dataDir = (root / "save").string();
  Game game(options);
  std::string error;
  EXPECT_EQ(game.OpenDesktop(QuietWindow(), error), nullptr);
  EXPECT_FALSE(game.Prepared());
  EXPECT_EQ(error, "bad content");
}

}  // namespace
}  // namespace rr
