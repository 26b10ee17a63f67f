// Glue of the gameplay scene's cameras: the chase camera follows the spawned truck with the
// distances the saved-data manager gives, the intro camera circles the truck during the
// countdown, one view per count, and the finish camera takes over when the level is complete.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ChaseCamera;

class DrivingCameraRig : public Component {
 public:
  Ref<ChaseCamera> chase;
  Ref<SceneObject> introCamera;
  Ref<SceneObject> finishCamera;

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  Ref<SceneObject> followed;
  float introAngle = 0.0f;
  bool finishShown = false;
};

}  // namespace rr
