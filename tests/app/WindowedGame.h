// The real game in a window of its own (under Xvfb in CI), for the windowed app tests: a fresh
// data folder, a fixed seed, no vsync and no sound; the menu scene, or a level when one is named.
// A machine without a display skips the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PictureChecks.h"
#include "app/Game.h"
#include "desktop/DesktopHost.h"
#include "platform/core/World.h"

namespace rr {

class WindowedGame : public ::testing::Test {
 protected:
  // Opens the window on the menu, or on `level` ("easy:1"), keeping the save in `folder` under
  // the test binary's folder.
  void Open(const std::string& folder, const std::string& level = "") {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "no display (" << why << "); run under xvfb-run";
    const std::string dir = RIGRUN_TEST_BINARY_DIR "/" + folder;
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.level = level;
    options.dataDir = dir;
    options.seed = 3;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    DesktopOptions d;
    d.vsync = false;
    d.audio = false;
    app = std::make_unique<DesktopHost>(game->GetWorld(), d);
    std::string error;
    ASSERT_TRUE(app->Start(error)) << error;
    ASSERT_TRUE(level.empty() ? game->StartFirstScene() : game->StartLevel());
  }
  void TearDown() override {
    if (app) app->Shutdown();
  }
  World& W() { return game->GetWorld(); }

  std::unique_ptr<Game> game;
  std::unique_ptr<DesktopHost> app;
};

}  // namespace rr
