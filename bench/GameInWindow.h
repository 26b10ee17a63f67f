// The game as the executable wires it for a window, for the benchmarks that measure a real frame:
// content and save, the window and renderer, then the first scene (the menu) or `options.level`.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "desktop/DesktopApp.h"

namespace rr {

struct GameInWindow {
  std::unique_ptr<Game> game;
  std::unique_ptr<DesktopApp> app;  // none when the start failed; `error` says why
  std::string error;

  static GameInWindow Start(const AppOptions& options, DesktopOptions desktop = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameInWindow r;
    r.game = std::make_unique<Game>(options);
    if (!r.game->Prepare()) {
      r.error = "content did not load";
      return r;
    }
    desktop.vsync = false;
    desktop.audio = false;
    r.app = std::make_unique<DesktopApp>(r.game->GetWorld(), desktop);
    const bool menu = options.level.empty();
    if (!r.app->Start(r.error) || !(menu ? r.game->StartFirstScene() : r.game->StartLevel())) {
      if (r.error.empty()) r.error = menu ? "the menu did not start" : "the level did not start";
      r.app.reset();
    }
    return r;
  }
};

}  // namespace rr
