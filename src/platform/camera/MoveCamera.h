// Turns a view by dragging: sits on a camera object and turns a pivot (`target`) about the
// vertical axis by one-finger, two-finger or mouse drags. It reacts only while `canDrag` is set
// (the scene switches it, see DragCamera). It also keeps a pitch (vertical drags) and a zoom distance (a
// two-finger pinch, off while pinchSpeed is 0; or the mouse wheel) within their limits; with
// `orbitFocus` set they place the camera on a circle about that point, looking at it.
#pragma once

#include <map>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class SceneObject;

class MoveCamera : public Component {
 public:
  Ref<SceneObject> target;
  bool canDrag = false;
  // Garage view: keep the start-up yaw instead of taking newXValue.
  bool isGarage = false;
  float newXValue = -15.0f;
  float xSpeed = 175.0f;
  float ySpeed = 75.0f;
  float pinchSpeed = 0.0f;
  // Zoom distance per mouse-wheel notch; turning the wheel away from the user moves in.
  float wheelStep = 0.1f;
  float distance = 1.5f;
  float minDistance = 0.5f;
  float maxDistance = 1.5f;
  float yMinLimit = 10.0f;
  float yMaxLimit = 80.0f;
  // When set, the camera looks at this world point from `distance` x `orbitRadius` metres away,
  // pitched down by the pitch.
  std::optional<Vec3> orbitFocus;
  float orbitRadius = 12.0f;

  // Wraps once into [-360, 360], then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  float Yaw() const { return x; }
  float Pitch() const { return y; }

  void OnStart() override;
  void OnFrame() override;
  // Turns the pivot to the yaw and, with orbitFocus set, puts the camera where the pitch and the
  // distance say (after something else moved it).
  void Apply();

 private:
  TimedRoutine StartUp();

  float x = 0.0f;
  float y = 0.0f;
  float lastDist = 0.0f;
  // Last position of each finger down, and of the held mouse, for this frame's movement.
  std::map<int, Vec2> fingers;
  std::optional<Vec2> mouse;
};

}  // namespace rr
