// The intro of every run: the level is held paused under a cinematic camera while "3", "2", "1",
// "Go" count down, then the driving HUD takes over. The first screen of the gameplay scene.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class Text;

class Screen_HudStart : public Component {
 public:
  // The vehicle controls' driving camera: off during the intro.
  Ref<SceneObject> drivingCamera;
  // The intro camera rig; its first child's animator has the bools "Anim2" and "Anim1".
  Ref<SceneObject> cinematicCamera;
  Ref<Text> text_Counter;
  int32_t counterNumber = 3;

  // Once per scene: hold the level and start the intro a second of scaled time later.
  void OnCreate() override;
  // Every showing: the bars make way for the intro.
  void OnActivate() override;

 private:
  TimedRoutine SetCinemticCamera();
  TimedRoutine StarCounter();
};

}  // namespace rr
