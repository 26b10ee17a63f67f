// Builds the driving HUD screen in code under a canvas, laid out for a phone in landscape: the
// level and time at the top, the route instruction under them, pause and horn within thumb reach,
// pedals on the right and the steering control of the chosen mode on the left.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class AudioSource;
class GameManager;
class HudDrivingControls;
class Image;
class Screen_GameplayHUD;
class Text;

class GameplayHudLayout {
 public:
  // What the level controller and the scene wire up.
  struct Parts {
    SceneObject* screen = nullptr;
    Screen_GameplayHUD* hud = nullptr;
    HudDrivingControls* controls = nullptr;
    Text* instructionText = nullptr;
    Image* pickFillBar = nullptr;
    Image* dragHand = nullptr;
    // Carries the dashboard's GearToggle.
    SceneObject* gearToggle = nullptr;
    SceneObject* fuelPanel = nullptr;
    Image* fuelProgressBar = nullptr;
    Text* fuelProgressText = nullptr;
    Image* fuelTankPanel = nullptr;
    // The timer text's alert source: the scene gives it its clip.
    AudioSource* timerAlert = nullptr;

    // Hands the HUD's widgets that the level controller drives to it.
    void ConnectTo(GameManager& gameManager) const;
  };

  // The HUD screen (a full-screen "Hud" screen, built hidden) as a direct child of `canvas`.
  static Parts Build(SceneObject& canvas);
};

}  // namespace rr
