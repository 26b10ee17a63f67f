/*
 * Forwards to the owning scene object, so the owner must be set before any of these is called.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"

namespace rr {

Transform& Component::GetTransform() const { return owner->transform; }
World& Component::GetWorld() const { return owner->GetWorld(); }
RoutineHandle Component::StartRoutine(TimedRoutine routine) { return owner->StartRoutine(std::move(routine)); }

}  // namespace rr
