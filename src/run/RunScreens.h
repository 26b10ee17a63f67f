// The screens as the level run sees them: the one way run/ reaches ui/. The level controller opens
// the win and fail screens and drives the HUD's timer alert through it; the run reporter reads the
// result the win screen shows. The screen layer puts its side into the world as a service (its
// screen manager does, when it is created); without one, every call here does nothing.
#pragma once

#include <optional>

#include "platform/core/World.h"

namespace rr {

class GameManager;

class RunScreens {
 public:
  // What the win screen was shown with.
  struct WinResult {
    int stars = 0;
    int coins = 0;
    float levelTime = 0.0f;
  };

  virtual ~RunScreens() = default;

  // Opens the win screen and hands it the run's result; the coin reward is drawn only when a win
  // screen takes it.
  virtual void OpenWin(GameManager& run) = 0;
  virtual void OpenFail() = 0;
  // Closes the screen on top (the revive screen, when a failed run goes on).
  virtual void Back() = 0;
  // One more blink loop of the HUD's timer text; Stop ends every loop and the alert sound.
  virtual void StartTimerAlert() = 0;
  virtual void StopTimerAlert() = 0;
  // The result on the win screen once it has been shown (also under the rating pop-up).
  virtual std::optional<WinResult> ShownWin() const = 0;

  // The world's screens, or null when no screen layer is there.
  static RunScreens* Of(const World& world) { return world.GetService<RunScreens>(); }
};

}  // namespace rr
