/*
 * Keeps the collider registered with the world's physics while it is active; without a physics
 * service both hooks do nothing.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

void BoxCollider::OnActivate() {
  if (auto* physics = PhysicsWorld::Of(GetWorld())) physics->Register(*this);
}

void BoxCollider::OnDeactivate() {
  if (auto* physics = PhysicsWorld::Of(GetWorld())) physics->Unregister(*this);
}

}  // namespace rr
