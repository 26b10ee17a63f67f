/*
 * Turns pointer drags into chase camera yaw, held until EndDrag lets the camera ease back to 0.
 */
#include "platform/camera/CameraDragArea.h"

#include "platform/core/World.h"

namespace rr {

ChaseCamera* CameraDragArea::Camera() {
  if (auto* c = chaseCamera.Get()) return c;
  return GetWorld().FindComponent<ChaseCamera>();
}

void CameraDragArea::BeginDrag() {
  if (auto* c = Camera()) c->orbitHeld = true;
}

void CameraDragArea::Drag(Vec2 pixelDelta) {
  if (auto* c = Camera()) {
    c->orbitHeld = true;
    // At 0.1 degrees per pixel, 50 pixels add 5 degrees.
    c->orbitYaw += pixelDelta.x * degreesPerPixel;
  }
  // Runs even when no camera was found.
  if (onDrag) onDrag();
}

void CameraDragArea::EndDrag() {
  if (auto* c = Camera()) c->orbitHeld = false;
}

}  // namespace rr
