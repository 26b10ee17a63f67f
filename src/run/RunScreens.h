// The screens as the level run sees them: the one way run/ reaches ui/. The level controller opens
// the win and fail screens and drives the HUD's timer alert through it. The screen layer puts its
// side into the world as a service (its screen manager does, when it is created); without one,
// every call here does nothing.
#pragma once

#include "platform/core/World.h"
#include "progress/LevelsList.h"
#include "run/RunResult.h"

namespace rr {

class RunScreens {
 public:
  virtual ~RunScreens() = default;

  // Opens the win screen and shows it the run's result, decided by the level controller.
  virtual void OpenWin(const LevelRef& level, const RunResult& result) = 0;
  virtual void OpenFail() = 0;
  // Closes the screen on top (the revive screen, when a failed run goes on).
  virtual void Back() = 0;
  // One more blink loop of the HUD's timer text; Stop ends every loop and the alert sound.
  virtual void StartTimerAlert() = 0;
  virtual void StopTimerAlert() = 0;

  // The world's screens, or null when no screen layer is there.
  static RunScreens* Of(const World& world) { return world.GetService<RunScreens>(); }
};

}  // namespace rr
