// Wheels on Bullet's raycast vehicle for a chassis rigid body, shared by the truck and its
// trailers: builds the wheels from specs in the chassis object's local space, rescales them when
// the object's scale changes, and casts the suspension rays past triggers and the chassis itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"

class btRaycastVehicle;
class btRigidBody;

namespace rr {

class PhysicsWorld;
class RigidBody;
class World;

struct RaycastWheelSetup {
  Vec3 position{0.0f};  // suspension mount, object-local
  float radius = 0.5f;
  float restLength = 0.5f;
  float travel = 0.3f;
  float stiffness = 35.0f;
  float dampingCompression = 4.0f;
  float dampingRelaxation = 5.0f;
  float grip = 1.2f;
  float rollInfluence = 0.1f;
};

class RaycastWheels {
 public:
  // Adds the vehicle as an action of `physics`; `body` must be in the world.
  RaycastWheels(PhysicsWorld& physics, RigidBody& body, btRigidBody& native, std::vector<RaycastWheelSetup> setup);
  ~RaycastWheels();
  RaycastWheels(const RaycastWheels&) = delete;
  RaycastWheels& operator=(const RaycastWheels&) = delete;

  // The wheels of a truck or trailer before its step: kept while they are built for `body`'s
  // Bullet body, rebuilt from `makeSetups()` when there are none, the body was rebuilt or
  // `stale(wheels)` says their setups changed, then refreshed. While the body is not in a physics
  // world they are dropped and this is false.
  template <class Stale, class MakeSetups>
  static bool Keep(std::unique_ptr<RaycastWheels>& wheels, World& world, RigidBody* body, Stale&& stale,
                   MakeSetups&& makeSetups) {
    btRigidBody* native = LiveNative(world, body);
    if (!native) {
      wheels.reset();
      return false;
    }
    if (!wheels || !wheels->BuiltFor(native) || stale(*wheels)) {
      wheels.reset();
      wheels = Make(world, *body, *native, makeSetups());
    }
    wheels->Refresh();
    return true;
  }

  // True while built for this Bullet body (a body rebuilt by the world needs new wheels).
  bool BuiltFor(const btRigidBody* native) const { return chassis == native; }
  // Re-reads the object's scale and centre of mass; call before each step.
  void Refresh();

  size_t Count() const { return setup.size(); }
  // Radians, positive turns the wheel to the left (towards +X).
  void SetSteering(size_t wheel, float radians);
  void SetEngineForce(size_t wheel, float newtons);
  // Brake force in newtons for the coming step of `dt` seconds.
  void SetBrake(size_t wheel, float newtons, float dt);
  // The tyre's friction coefficient from now on (the setup's grip until set).
  void SetGrip(size_t wheel, float grip);
  bool OnGround(size_t wheel) const;
  // The ground's share of the tyre's grip (1 on firm road), and the newtons it holds back a wheel
  // that carries `weightNewtons` at `kmh` (0 on firm road).
  float GroundGrip(size_t wheel) const;
  float GroundResistance(size_t wheel, float weightNewtons, float kmh) const;
  // Current suspension length in metres (rest length when in the air).
  float SuspensionLength(size_t wheel) const;
  // World pose of the wheel's centre.
  Vec3 WheelPosition(size_t wheel) const;
  Quat WheelRotation(size_t wheel) const;
  // Suspension mount in world space.
  Vec3 MountPosition(size_t wheel) const;
  // Pushes the chassis up (negative: down) at the wheel's mount for a step of `dt` seconds; the
  // anti-roll bars work through this.
  void PushMount(size_t wheel, float newtons, float dt);

 private:
  static btRigidBody* LiveNative(World& world, RigidBody* body);
  static std::unique_ptr<RaycastWheels> Make(World& world, RigidBody& body, btRigidBody& native,
                                             std::vector<RaycastWheelSetup> setup);

  class Raycaster;
  PhysicsWorld& physics;
  RigidBody& body;
  btRigidBody* chassis;
  std::vector<RaycastWheelSetup> setup;
  std::unique_ptr<Raycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  Vec3 builtScale{1.0f};
  Vec3 builtCom{0.0f};
};

}  // namespace rr
