// Switches an orbit camera's dragging on and off from scene events (which views allow dragging is
// the scene's choice). Without a camera set it looks for the MoveCamera of "Camera-4-Orbit" at the
// end of its first frame, and disables itself when there is none.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class MoveCamera;

class DragCamera : public Component {
 public:
  Ref<MoveCamera> cm;

  // Does nothing once the search found no camera.
  void EnableDrag(bool enable);
  void OnStart() override;

 private:
  TimedRoutine FindCamera();
  bool disabled = false;
};

}  // namespace rr
