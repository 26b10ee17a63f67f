/*
 * Passes velocity and impulse calls on a scene object to its Bullet body, which the physics world
 * owns. The getters use only the cached pointer, so reading never creates a body, while the
 * setters and AddImpulse go through Native, which may ask the physics world for one. Activation
 * registers the component with that world and deactivation unregisters it.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

namespace {
// The Bullet body, creating it first when the physics world has not seen this body yet.
btRigidBody* Native(RigidBody& rb, btRigidBody* known) {
  if (known) return known;
  auto* physics = PhysicsWorld::Of(rb.GetWorld());
  // Null when there is no physics world or the component is not live, so callers test the result
  // and silently drop the write.
  return physics && rb.IsLive() ? physics->NativeBody(rb) : nullptr;
}
}  // namespace

Vec3 RigidBody::Velocity() const { return native ? ToVec3(native->getLinearVelocity()) : Vec3(0.0f); }
Vec3 RigidBody::AngularVelocity() const { return native ? ToVec3(native->getAngularVelocity()) : Vec3(0.0f); }

void RigidBody::SetVelocity(const Vec3& v) {
  if (auto* b = Native(*this, native)) b->setLinearVelocity(ToBt(v));
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
  if (auto* b = Native(*this, native)) b->setAngularVelocity(ToBt(w));
}

void RigidBody::AddImpulse(const Vec3& impulse) {
  if (auto* b = Native(*this, native)) b->applyCentralImpulse(ToBt(impulse));
}

void RigidBody::OnActivate() {
  if (auto* physics = PhysicsWorld::Of(GetWorld())) physics->Register(*this);
}

void RigidBody::OnDeactivate() {
  if (auto* physics = PhysicsWorld::Of(GetWorld())) physics->Unregister(*this);
}

}  // namespace rr
