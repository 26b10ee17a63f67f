/*
 * Forwards drag switches to an orbit camera, which a start-up routine looks up by name if none is
 * set.
 */
#include "platform/camera/DragCamera.h"

#include "platform/camera/MoveCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

void DragCamera::EnableDrag(bool enable) {
  if (disabled) return;
  // Until cm is set, a request is dropped, not kept for later.
  if (auto* camera = cm.Get()) camera->canDrag = enable;
}

void DragCamera::OnStart() { StartRoutine(FindCamera()); }

TimedRoutine DragCamera::FindCamera() {
  co_await WaitEndOfFrame();
  if (!cm)
    if (SceneObject* o = GetWorld().Find("Camera-4-Orbit"))
      if (auto* camera = o->GetComponent<MoveCamera>()) cm = Ref<MoveCamera>(*camera);
  if (!cm) disabled = true;
}

}  // namespace rr
