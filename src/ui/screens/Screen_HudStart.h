// The intro of every run: the level is held paused under a cinematic camera while "3", "2", "1",
// "Go" count down, then the driving HUD takes over. The first screen of the gameplay scene; it
// names the level and its job (the level file's name and description) above the count.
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
  // The chosen level's name and one-line description; each hidden when the level gives none.
  Ref<Text> text_LevelName;
  Ref<Text> text_LevelDescription;
  int32_t counterNumber = 3;

  // Once per scene: hold the level and start the intro a second of scaled time later.
  void OnCreate() override;
  // Every showing: the bars make way for the intro, which names the chosen level.
  void OnActivate() override;
  // A pause during the count ends its routine; the next showing picks it up again.
  void OnDeactivate() override;
  // The pause keys pause the count too.
  void OnFrame() override;

 private:
  bool counting = false;
  bool interrupted = false;
  TimedRoutine SetCinemticCamera();
  TimedRoutine StarCounter();
};

}  // namespace rr
