// Glue of the gameplay scene's cameras: the chase camera follows the spawned truck with the
// distances the saved-data manager gives, and the intro camera circles the truck during the
// countdown, one view per count.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ChaseCamera;

class DrivingCameraRig : public Component {
 public:
  Ref<ChaseCamera> chase;
  Ref<SceneObject> introCamera;

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  Ref<SceneObject> followed;
  float introAngle = 0.0f;
};

}  // namespace rr
