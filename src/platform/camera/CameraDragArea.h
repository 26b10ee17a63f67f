// The screen area that orbits the chase camera while the player drags on it. The UI forwards
// its pointer events here.
#pragma once

#include <functional>

#include "platform/camera/ChaseCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class CameraDragArea : public Component {
 public:
  // The camera it orbits; when none is set, the first live ChaseCamera of the world.
  Ref<ChaseCamera> chaseCamera;
  float degreesPerPixel = 0.1f;
  // Runs on every drag movement (the game clears its drag hint here).
  std::function<void()> onDrag;

  void BeginDrag();
  // Pointer movement in pixels since the last call; positive x orbits to the right.
  void Drag(Vec2 pixelDelta);
  void EndDrag();

 private:
  ChaseCamera* Camera();
};

}  // namespace rr
