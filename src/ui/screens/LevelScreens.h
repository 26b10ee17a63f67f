// The screen layer's side of RunScreens: the level controller's calls land on the scene's screen
// manager, win screen and driving HUD (each may be missing: the call then does nothing).
#pragma once

#include "run/RunScreens.h"

namespace rr {

class LevelScreens : public RunScreens {
 public:
  // Makes this the RunScreens service of `world`.
  static void Install(World& world);

  void OpenWin(const LevelRef& level, const RunResult& result) override;
  void OpenFail() override;
  void Back() override;
  void StartTimerAlert() override;
  void StopTimerAlert() override;
};

}  // namespace rr
