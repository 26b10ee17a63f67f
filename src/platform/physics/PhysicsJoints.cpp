/*
 * Keeps each joint's record apart from its Bullet constraint, so the record outlasts a body's
 * absence. Connect only stores the record; BuildPending makes the constraint at the end of a
 * physics sync, and IsActive is false until then. Detach must run before a Bullet body is
 * destroyed, because the constraint refers to it.
 */
#include "platform/physics/PhysicsJoints.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/RigidBody.h"

namespace rr {

// The dynamics world holds plain pointers to the constraints, so they are taken out before they
// are freed.
PhysicsJoints::~PhysicsJoints() {
  for (auto& [id, j] : joints) RemoveConstraint(j);
}

int PhysicsJoints::Connect(RigidBody& a, const Vec3& anchorA, RigidBody& b, const Vec3& anchorB) {
  const int id = nextId++;
  joints.emplace(id, Joint{&a, anchorA, &b, anchorB, nullptr});
  return id;
}

void PhysicsJoints::Disconnect(int jointId) {
  auto it = joints.find(jointId);
  if (it == joints.end()) return;
  RemoveConstraint(it->second);
  joints.erase(it);
}

bool PhysicsJoints::IsActive(int jointId) const {
  auto it = joints.find(jointId);
  return it != joints.end() && it->second.constraint != nullptr;
}

void PhysicsJoints::Detach(const RigidBody* body) {
  for (auto& [id, j] : joints)
    if (j.a == body || j.b == body) RemoveConstraint(j);
}

void PhysicsJoints::BuildPending(const std::function<physics::BodyEntry*(RigidBody*)>& entry) {
  for (auto& [id, j] : joints) {
    if (j.constraint) continue;
    physics::BodyEntry* a = entry(j.a);
    physics::BodyEntry* b = entry(j.b);
    // An absent body leaves the joint pending, to be tried again at the next sync.
    if (!a || !b || !a->inWorld || !b->inWorld) continue;
    Build(j, *a, *b);
  }
}

void PhysicsJoints::RemoveConstraint(Joint& j) {
  if (!j.constraint) return;
  dynamics.removeConstraint(j.constraint.get());
  j.constraint.reset();
}

void PhysicsJoints::Build(Joint& j, physics::BodyEntry& a, physics::BodyEntry& b) {
  // Bullet's body origin is the centre of mass, in world scale: anchor z -2, centre of mass z 0.5
  // and scale 2 give -5.
  auto local = [](RigidBody& rb, const Vec3& anchor) {
    const Vec3 s = rb.Object().transform.LossyScale();
    return btTransform(btQuaternion::getIdentity(), ToBt((anchor - rb.centerOfMass) * s));
  };
  // RO_YXZ makes X the middle axis, which is confined to 90 degrees either way; yaw about Y needs
  // 1.75 radians, about 100 degrees.
  j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, *b.body, local(*j.a, j.anchorA),
                                                                   local(*j.b, j.anchorB), RO_YXZ);
  // Equal lower and upper limits lock the axes, holding the anchors together.
  j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  // Pitch over crests, a little roll, and the yaw of a tight turn.
  j.constraint->setAngularLowerLimit(btVector3(-0.45f, -1.75f, -0.25f));
  j.constraint->setAngularUpperLimit(btVector3(0.45f, 1.75f, 0.25f));
  // True turns off collisions between the two joined bodies.
  dynamics.addConstraint(j.constraint.get(), true);
}

}  // namespace rr
