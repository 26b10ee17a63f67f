#include "run/ObjectDestroyer.h"

#include "platform/core/World.h"

namespace rr {

void ObjectDestroyer::OnStart() {
  World& world = GetWorld();
  destroyAt = world.time.time + timeToDestroy;
  // A frame hook rather than a routine: the removal is scheduled with the world, so it still
  // happens when the object is hidden before its time is up.
  hookId = world.AddFrameHook(FrameStage::Tweens, [this] { Check(); });
}

void ObjectDestroyer::Check() {
  World& world = GetWorld();
  if (world.time.time + 1e-6 < destroyAt) return;
  // Destroy is deferred and ignores repeats; the hook goes in OnDestroy, outside the hook pass.
  world.Destroy(Object());
}

void ObjectDestroyer::OnDestroy() {
  if (hookId != 0) GetWorld().RemoveFrameHook(hookId);
  hookId = 0;
}

}  // namespace rr
