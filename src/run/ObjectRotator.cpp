#include "run/ObjectRotator.h"

#include "platform/core/SceneObject.h"

namespace rr {

void ObjectRotator::OnFrame() {
  Transform& t = GetTransform();
  // About the object's own axes: the step multiplies on the right of its local rotation.
  t.SetLocalRotation(t.LocalRotation() * QuatFromEuler(direction * speed));
}

}  // namespace rr
