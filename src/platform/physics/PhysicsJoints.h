// The hitch joints of the physics world: each keeps an anchor of one body at an anchor of another,
// with free yaw and limited pitch and roll. A joint's Bullet constraint exists while both bodies
// are in the world and is built again when they come back.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/core/Math.h"

class btDiscreteDynamicsWorld;
class btGeneric6DofSpring2Constraint;

namespace rr {

class RigidBody;

namespace physics {
struct BodyEntry;
}

class PhysicsJoints {
 public:
  explicit PhysicsJoints(btDiscreteDynamicsWorld& dynamics) : dynamics(dynamics) {}
  ~PhysicsJoints();
  PhysicsJoints(const PhysicsJoints&) = delete;
  PhysicsJoints& operator=(const PhysicsJoints&) = delete;

  int Connect(RigidBody& a, const Vec3& anchorA, RigidBody& b, const Vec3& anchorB);
  void Disconnect(int jointId);
  bool IsActive(int jointId) const;
  // Takes down the constraints of the joints of `body` (it leaves the world); they stay joints.
  void Detach(const RigidBody* body);
  // Builds the constraints of the joints whose bodies are both in the world (`entry` finds a
  // body's entry, or nullptr).
  void BuildPending(const std::function<physics::BodyEntry*(RigidBody*)>& entry);

 private:
  struct Joint {
    RigidBody* a;
    Vec3 anchorA;
    RigidBody* b;
    Vec3 anchorB;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  };
  void RemoveConstraint(Joint& j);
  void Build(Joint& j, physics::BodyEntry& a, physics::BodyEntry& b);

  btDiscreteDynamicsWorld& dynamics;
  std::map<int, Joint> joints;
  int nextId = 1;
};

}  // namespace rr
