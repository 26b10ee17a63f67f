// The game as the executable wires it for a window, for the benchmarks that measure a real frame:
// content and save beside the window, the renderer, then the first scene (the menu) or `options.level`.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "desktop/DesktopHost.h"

namespace rr {

struct GameInWindow {
  std::unique_ptr<Game> game;
  std::unique_ptr<DesktopHost> app;  // none when the start failed; `error` says why
  std::string error;

  static GameInWindow Start(const AppOptions& options, DesktopOptions desktop = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameInWindow r;
    r.game = std::make_unique<Game>(options);
    desktop.vsync = false;
    desktop.audio = false;
    r.app = r.game->OpenDesktop(desktop, r.error);
    if (!r.app) {
      if (!r.game->Prepared()) r.error = "content did not load";
      return r;
    }
    const bool menu = options.level.empty();
    if (!(menu ? r.game->StartFirstScene() : r.game->StartLevel())) {
      if (r.error.empty()) r.error = menu ? "the menu did not start" : "the level did not start";
      r.app.reset();
    }
    return r;
  }
};

}  // namespace rr
