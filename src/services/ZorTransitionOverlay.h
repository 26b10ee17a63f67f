// The scene transition drawn over everything: a stretch of night road (asphalt, verges, a
// dashed centre line running by and a truck driving across) that fades in when the loader's
// animator gets "start" and fades out when the next scene's loader is created. It never takes
// the pointer, so the screen that asked for the load stays usable under it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class Animator;
class Image;

class ZorTransitionOverlay : public Component {
 public:
  // Seconds of the fade in (within the load's 2 s) and of the fade out in the new scene.
  static constexpr float kFadeInSeconds = 0.45f;
  static constexpr float kFadeOutSeconds = 0.6f;

  // The road, shown while the coverage is above 0.
  Ref<SceneObject> road;
  Ref<SceneObject> dashes;
  Ref<SceneObject> truck;

  // 0 nothing drawn .. 1 the screen fully covered.
  float Coverage() const { return coverage; }
  void SetCoverage(float value);

  // Builds the overlay on the loader's object and gives `animator` its clips: "TransitionIn" on
  // the trigger "start", "TransitionOut" on "end", which a loader sets when its scene arrived through a transition.
  static ZorTransitionOverlay& Build(SceneObject& loaderObject, Animator& animator);

  void OnFrame() override;

 private:
  struct Tinted {
    Ref<Image> image;
    float alpha = 1.0f;
  };
  std::vector<Tinted> tinted;
  float coverage = 0.0f;
  float travelled = 0.0f;
};

}  // namespace rr
