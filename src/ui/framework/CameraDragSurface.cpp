// Pointer drags to camera orbits, in window pixels as the camera expects them.
#include "ui/framework/CameraDragSurface.h"

#include "platform/camera/CameraDragArea.h"
#include "platform/core/SceneObject.h"

namespace rr {

CameraDragArea* CameraDragSurface::Area() const { return Object().GetComponent<CameraDragArea>(); }

void CameraDragSurface::OnBeginDrag(const PointerEvent& e) {
  lastWindow = e.windowPosition;
  if (auto* a = Area()) a->BeginDrag();
}

void CameraDragSurface::OnDrag(const PointerEvent& e) {
  const Vec2 delta = e.windowPosition - lastWindow;
  lastWindow = e.windowPosition;
  if (auto* a = Area()) a->Drag(delta);
}

void CameraDragSurface::OnEndDrag(const PointerEvent& e) {
  if (auto* a = Area()) a->EndDrag();
}

}  // namespace rr
