// The physics world of a game world: a Bullet dynamics world that mirrors the live rigid bodies
// and box colliders of the scene, steps at the fixed physics rate and reports contacts to the
// components of the objects involved.
//
// Install it once per rr::World (PhysicsWorld::Install). From then on:
// - each fixed step (scaled time, so time scale 0 stops it) the world first picks up changes made
//   by the game (activation, collider fields, kinematic flag, drag, moved transforms), then steps
//   Bullet once, writes the pose of every dynamic body back to its transform, and only then calls
//   OnTriggerEntered / OnCollided: once when a contact between two colliders starts. A pair that
//   separates and touches again fires again. Contacts are per collider pair: two boxes of one
//   truck entering one coin are two contacts. Each side's hook runs on the components of its
//   collider's object and, when that collider rides on a rigid body of another object, on the
//   body's object too. `other` (and Collision::other) is the other collider's object. A contact
//   involving a trigger is a trigger contact on both sides. Two static colliders never meet.
// - Raycast may be called at any time (it sees the transforms as they are at the call).
// Picking up changes is cheap for whatever did not change (a collider compares the stamps of its
// transforms, see Transform::WorldVersion), so queries may be made often.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace rr {

class BoxCollider;
class RigidBody;
class SceneObject;
class World;

struct RaycastHit {
  SceneObject* object = nullptr;  // the object of the hit collider: read its tag, parent, forward
  BoxCollider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

struct RaycastOptions {
  bool hitTriggers = true;
  // Colliders of this object and of everything under it are not hit (the caster's own truck).
  const SceneObject* ignore = nullptr;
};

// An axis-aligned box in world space.
struct WorldBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Extents() const { return (max - min) * 0.5f; }
  Vec3 Center() const { return (max + min) * 0.5f; }
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Creates the physics world of `world`, registers it as its service and as the stepper of its
  // fixed physics steps. Calling it again returns the one already installed.
  static PhysicsWorld& Install(World& world);
  // The installed physics world, or nullptr.
  static PhysicsWorld* Of(const World& world);

  // One fixed step of `dt` seconds. The world calls it; tests and benchmarks may too.
  void Step(float dt);

  // The closest collider hit by a ray from `origin` along `direction` (need not be unit) within
  // maxDistance. A ray that starts inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    const RaycastOptions& options = {});
  // The same query for code that runs inside a step (a vehicle's suspension rays), or for a batch
  // of rays after one PickUpChanges (a frame's contact shadows): it does not pick up scene changes
  // first, which is not allowed while Bullet steps.
  std::optional<RaycastHit> RaycastInStep(const Vec3& origin, const Vec3& direction,
                                          float maxDistance = std::numeric_limits<float>::infinity(),
                                          const RaycastOptions& options = {});
  // Picks up the scene's changes and refreshes the boxes of whatever moved, as Raycast does before
  // each ray: call it once before many RaycastInStep calls between which nothing moves, so that
  // their cost does not grow with the number of colliders times the number of rays.
  void PickUpChanges();
  // Straight down (negative world Y), unlimited.
  std::optional<RaycastHit> RaycastDown(const Vec3& origin, const RaycastOptions& options = {}) {
    return Raycast(origin, -kUp, std::numeric_limits<float>::infinity(), options);
  }

  // World box around the enabled solid colliders of `object` and its children (triggers left
  // out); nullopt when it has none. The chase camera sizes its trailer refocus with it.
  std::optional<WorldBounds> Bounds(const SceneObject& object) const;

  Vec3 gravity{0.0f, -9.81f, 0.0f};

  // Number of collision objects in the Bullet world (bodies, static colliders, attached
  // triggers), after the pending changes are applied.
  int CollisionObjectCount();

  // --- for the vehicle package: Bullet itself, and joints between bodies ---
  // The Bullet body of a live rigid body (pending changes applied first), or nullptr when it is
  // not in the world. Valid until the body leaves the world (deactivation, destruction).
  btRigidBody* NativeBody(RigidBody& body);
  // The Bullet world, for actions (a raycast vehicle) and their ray casts. Every Bullet object of
  // this world carries user data of the physics world: add no collision objects through it.
  btDiscreteDynamicsWorld& NativeWorld();
  // A hitch joint: `anchorA` (local to a's object) and `anchorB` (local to b's object) are kept
  // together; the joint allows yaw freely and limited pitch and roll. It is built when both
  // bodies are in the world and comes back when they return. Returns an id for Disconnect.
  int Connect(RigidBody& a, const Vec3& anchorA, RigidBody& b, const Vec3& anchorB);
  void Disconnect(int jointId);
  bool IsJointActive(int jointId) const;

  // Called by the components; the game does not need these.
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void Register(BoxCollider& collider);
  void Unregister(BoxCollider& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace rr
