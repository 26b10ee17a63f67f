// The air-brake pedal on the HUD's brake control: pressing it brakes hard by raising the truck
// body's drag, with a heavy haptic, the hiss of the air brake at moderate speed and a dip of the
// truck's body at higher speed; letting go gives the drag back. It works beside the driving
// controls, not through them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class Animator;

class BrakeController : public Component {
 public:
  // The hiss plays between these speeds (km/h), the body dips from the last one up.
  static constexpr float kHissFromKmh = 2.0f;
  static constexpr float kHissToKmh = 60.0f;
  static constexpr float kDipFromKmh = 15.0f;
  static constexpr double kHissDelay = 0.2;

  // The truck (the level controller's) and the animator of the body tagged "CarBody", taken when
  // the pedal starts.
  Ref<SceneObject> vehicle;
  Ref<Animator> carAnimator;
  // Drag while the pedal is held.
  float breakPower = 7.0f;

  void OnPointerDown();
  void OnPointerUp();
  // The drag the truck had when the pedal started; the release restores it.
  float OriginalDrag() const { return originalDarg; }

  void OnStart() override;

 private:
  TimedRoutine PressureBrakeSound();
  float Speed() const;
  float originalDarg = 0.0f;
};

}  // namespace rr
