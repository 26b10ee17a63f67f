// The on-screen steering wheel: the player grabs it and turns it around its centre; let go, it
// returns to straight ahead. Several turns are possible up to the full lock either way.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/vehicle/MobileControls.h"

namespace rr {

class SteeringWheelControl : public UiPointerHandler {
 public:
  // Degrees either way at full lock.
  float maxDegrees = MobileControls::kFullWheelDegrees;
  // How fast the released wheel turns back, degrees per real second.
  float returnSpeed = 720.0f;
  // Turned with the wheel (its picture) and moved round the rim (a grip mark that shows the angle
  // however the wheel picture is drawn).
  Ref<SceneObject> wheelPicture;
  Ref<SceneObject> gripMark;

  // Positive clockwise, as the player sees it.
  float Degrees() const { return degrees; }
  bool IsGrabbed() const { return grabbed; }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDeactivate() override;
  void OnFrame() override;

  // Turns the wheel by the angle the pointer swept around the centre from `from` to `to`
  // (reference units).
  void Sweep(Vec2 center, Vec2 from, Vec2 to);

 private:
  void ShowAngle();
  float degrees = 0.0f;
  bool grabbed = false;
  Vec2 lastPointer{0.0f};
};

}  // namespace rr
