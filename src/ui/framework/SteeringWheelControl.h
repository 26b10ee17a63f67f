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
  // How fast a held steering key turns the wheel, degrees per real second: a hand on the rim, full
  // lock in about a third of a second.
  float keyTurnSpeed = 810.0f;
  // Turned with the wheel (its picture) and moved round the rim (a grip mark that shows the angle
  // however the wheel picture is drawn).
  Ref<SceneObject> wheelPicture;
  Ref<SceneObject> gripMark;

  // Positive clockwise, as the player sees it.
  float Degrees() const { return degrees; }
  bool IsGrabbed() const { return grabbed; }
  // The steering keys at this frame: -1 turns the wheel left, 1 right, 0 lets it go (it returns
  // as when a finger lets go). A grabbed wheel ignores the keys.
  void TurnByKeys(float direction, float dt);
  // True while the wheel's angle comes from the keys (until a finger takes it).
  bool TurnedByKeys() const { return byKeys; }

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
  bool keysHeld = false;
  bool byKeys = false;
  Vec2 lastPointer{0.0f};
};

}  // namespace rr
