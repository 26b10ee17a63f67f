// The on-screen joystick: a knob the player pushes away from the centre of its base. Released, it
// springs back to the centre.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiPointerHandler.h"

namespace rr {

class JoystickControl : public UiPointerHandler {
 public:
  // Moved with the finger inside the base.
  Ref<SceneObject> knob;

  // x right, y up, length at most 1.
  Vec2 Value() const { return value; }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { MoveTo(e.rect, e.position); }
  void OnDrag(const PointerEvent& e) override { MoveTo(e.rect, e.position); }
  void OnPointerUp(const PointerEvent& e) override { Centre(); }
  void OnDeactivate() override { Centre(); }

  // Pushes the stick towards `pointer` inside `base` (reference units).
  void MoveTo(const UiRect& base, Vec2 pointer);
  void Centre();

 private:
  void ShowKnob();
  Vec2 value{0.0f};
};

}  // namespace rr
