// A rigid body on a scene object: the object's box colliders, and those of its children that
// have no rigid body of their own, move as one body (a truck with a trigger child box).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace rr {

class RigidBody : public Component {
 public:
  // Fields are read at every physics step: set them at any time.
  float mass = 1.0f;  // kilograms
  // Linear drag: each step the velocity is multiplied by max(0, 1 - drag * dt), so
  // drag 7 stops a skidding truck within about a second.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  // A kinematic body is moved only by its transform and pushes dynamic bodies; a dynamic body is
  // moved by the simulation and writes its pose to the transform after each step. Switching back
  // to dynamic starts the body at rest.
  bool isKinematic = false;
  bool useGravity = true;
  // No rotation from contacts or forces (the body still follows its transform when moved).
  bool freezeRotation = false;
  // In the object's local space, scaled with it. A truck puts it low so it stays upright.
  Vec3 centerOfMass{0.0f};

  // World velocities. Reading before the body's first step gives zero.
  Vec3 Velocity() const;
  Vec3 AngularVelocity() const;
  void SetVelocity(const Vec3& v);
  void SetAngularVelocity(const Vec3& w);
  // An instantaneous change of momentum (newton seconds) at the centre of mass.
  void AddImpulse(const Vec3& impulse);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  btRigidBody* native = nullptr;  // owned by the physics world; set while the body exists there
};

}  // namespace rr
