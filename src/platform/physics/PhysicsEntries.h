// What the physics world keeps for each rigid body and collider of the scene: the Bullet objects
// that mirror them and the stamps that tell when they must be worked out again. Internal to
// platform/physics (PhysicsWorld, PhysicsContacts, PhysicsJoints).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace rr {

class BoxCollider;
class RigidBody;
class SceneObject;

namespace physics {

enum class Kind { Dynamic, Kinematic, StaticSolid, StaticTrigger, AttachedTrigger };

struct BodyEntry;

// The user pointer of every Bullet object.
struct Proxy {
  Kind kind = Kind::StaticSolid;
  BodyEntry* owner = nullptr;
  BoxCollider* single = nullptr;
  std::vector<BoxCollider*> children;  // compound child index -> collider
  BoxCollider* ColliderFor(int index) const {
    if (single) return single;
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
  }
};

struct ChildSig {
  BoxCollider* collider;
  Vec3 position;
  Quat rotation;
  Vec3 halfExtents;
  bool operator==(const ChildSig& o) const {
    return collider == o.collider && glm::all(glm::lessThan(glm::abs(position - o.position), Vec3(1e-5f))) &&
           std::fabs(glm::dot(rotation, o.rotation)) > 1.0f - 1e-7f &&
           glm::all(glm::lessThan(glm::abs(halfExtents - o.halfExtents), Vec3(1e-5f)));
  }
};

// What a solid collider's place in its body's compound shape depends on, short of world poses.
// The stamp covers the transforms from the collider's object up to, not including, the body's
// object; the body's own motion leaves the layout alone.
struct SolidKey {
  BoxCollider* collider;
  uint64_t relativeVersion;
  Vec3 center;
  Vec3 size;
  bool operator==(const SolidKey&) const = default;
};

struct ColliderEntry;

struct BodyEntry {
  RigidBody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::unique_ptr<btRigidBody> body;
  Proxy proxy;
  std::vector<ChildSig> sig;
  bool inWorld = false;
  bool kinematic = false;
  float mass = 0.0f;
  bool gravity = true;
  bool freezeRotation = false;
  Vec3 com{0.0f};
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1, 0, 0, 0};
  Vec3 preStepVelocity{0.0f};
  int depth = 0;
  // The solid colliders that the running sync places on this body, in registration order.
  std::vector<ColliderEntry*> solids;
  // `sig` was last checked against these keys, this lossy scale and centre of mass.
  std::vector<SolidKey> keys, scratchKeys;
  Vec3 keyScale{0.0f};
  Vec3 keyCenterOfMass{0.0f};
  bool keysValid = false;
  // lastPosition and lastRotation were read at this world stamp and centre of mass.
  uint64_t poseVersion = 0;
  Vec3 poseCenterOfMass{0.0f};
};

// One object up a collider's ancestry, as its body was looked up.
struct ChainLink {
  const SceneObject* object;
  size_t components;
  bool operator==(const ChainLink&) const = default;
};

struct ColliderEntry {
  BoxCollider* collider = nullptr;
  // Static colliders and triggers under a body get an object of their own.
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btCollisionObject> object;
  Proxy proxy;
  BodyEntry* owner = nullptr;  // where it was placed last sync (compound child or attached)
  Vec3 halfExtents{0.0f};      // of `shape`
  // The body it rides on, looked up with this ancestry (object and component count, from its own
  // object up) while the world's bodies read `bodiesStamp`; `chainVersion` is the world stamp the
  // ancestry was last compared at (a reparent always renews it).
  std::vector<ChainLink> chain;
  uint64_t bodiesStamp = 0;
  uint64_t chainVersion = 0;
  BodyEntry* body = nullptr;
  // World pose of the box centre and the half extents, worked out at this world stamp, centre
  // and size.
  uint64_t poseVersion = 0;
  Vec3 poseCenter{0.0f};
  Vec3 poseSize{0.0f};
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 half{0.0f};
};

}  // namespace physics
}  // namespace rr
