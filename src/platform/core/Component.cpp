/*
 * Reaches the world and the routines through the owning object, and records which per-frame hooks
 * go unused.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

Transform& Component::GetTransform() const { return owner->transform; }
World& Component::GetWorld() const { return owner->GetWorld(); }

void Component::Unused(unsigned char hook) {
  if (unusedHooks & hook) return;
  unusedHooks |= hook;
  // Without an owner there is no world to reach.
  if (owner) GetWorld().hookListsStale = true;
}
RoutineHandle Component::StartRoutine(TimedRoutine routine) { return owner->StartRoutine(std::move(routine)); }

}  // namespace rr
