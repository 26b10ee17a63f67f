// Turns its camera smoothly towards the truck (the first object tagged "Player" when it starts).
// Scaled time: at time scale 0 the camera stops turning.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rr {

class CameraFollow : public Component {
 public:
  // The followed object; taken from the "Player" tag when the camera starts.
  Ref<SceneObject> vehicle;
  // Share of the remaining turn made per second of game time.
  float speed = 5.0f;

  void OnStart() override;
  // After the truck has moved for the frame.
  void OnLateFrame() override;
};

}  // namespace rr
