// Builds the start-of-level screen in code under a canvas: the big countdown over the intro camera.
#pragma once

#include "platform/core/SceneObject.h"

namespace rr {

class Screen_HudStart;

class StartHudLayout {
 public:
  struct Parts {
    SceneObject* screen = nullptr;
    Screen_HudStart* hudStart = nullptr;
  };

  // The gameplay scene's first screen (full screen, "HudStart"), built hidden as a direct child of
  // `canvas`; the scene sets its drivingCamera and cinematicCamera.
  static Parts Build(SceneObject& canvas);
};

}  // namespace rr
