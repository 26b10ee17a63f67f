#include "platform/vehicle/RaycastWheels.h"

#include <algorithm>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/GroundSurface.h"

namespace rr {

btRigidBody* RaycastWheels::LiveNative(World& world, RigidBody* body) {
  auto* physics = PhysicsWorld::Of(world);
  return physics && body && body->IsLive() ? physics->NativeBody(*body) : nullptr;
}

std::unique_ptr<RaycastWheels> RaycastWheels::Make(World& world, RigidBody& body, btRigidBody& native,
                                                   std::vector<RaycastWheelSetup> setup) {
  return std::make_unique<RaycastWheels>(*PhysicsWorld::Of(world), body, native, std::move(setup));
}

// Suspension rays stand on solid ground only: triggers (zones, coins) and the vehicle's own
// colliders (and whatever rides under its object) are looked through. The vehicle casts its wheels'
// rays in wheel order at each step, so the n-th ray of a step is wheel n's: its ground's surface
// is kept for the wheel.
class RaycastWheels::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(PhysicsWorld& p, const SceneObject& self, size_t wheels)
      : physics(p), vehicleObject(self), surfaces(wheels) {}

  // The ground under the wheel at its last ray; nullptr when it missed or the ground has no surface.
  const GroundSurface::Kind* Surface(size_t wheel) const {
    const GroundSurface* s = wheel < surfaces.size() ? surfaces[wheel].surface.Get() : nullptr;
    return s ? &s->At(surfaces[wheel].point) : nullptr;
  }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const Vec3 a = ToVec3(from), ray = ToVec3(to - from);
    const float length = glm::length(ray);
    auto hit = physics.RaycastInStep(a, ray, length, {.hitTriggers = false, .ignore = &vehicleObject});
    surfaces[next].surface.Reset(hit && hit->object ? hit->object->GetComponent<GroundSurface>() : nullptr);
    if (hit) surfaces[next].point = hit->point;
    next = (next + 1) % surfaces.size();
    if (!hit) return nullptr;
    result.m_hitPointInWorld = ToBt(hit->point);
    result.m_hitNormalInWorld = ToBt(hit->normal);
    result.m_distFraction = hit->distance / length;
    // The vehicle only needs to know that something was hit: it treats the ground as fixed.
    return hit->collider;
  }

 private:
  PhysicsWorld& physics;
  const SceneObject& vehicleObject;
  struct Ground {
    Ref<GroundSurface> surface;
    Vec3 point{0.0f};
  };
  std::vector<Ground> surfaces;  // by wheel
  size_t next = 0;
};

RaycastWheels::RaycastWheels(PhysicsWorld& physics, RigidBody& body, btRigidBody& native,
                             std::vector<RaycastWheelSetup> wheelSetup)
    : physics(physics), body(body), chassis(&native), setup(std::move(wheelSetup)) {
  raycaster = std::make_unique<Raycaster>(physics, body.Object(), std::max<size_t>(setup.size(), 1));
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
  // Chassis axes: X across (to the left), Y up, Z forward. With the axle along -X the drive
  // pushes along +Z and a positive steering angle turns to the left.
  vehicle->setCoordinateSystem(0, 1, 2);
  for (const RaycastWheelSetup& s : setup) {
    btWheelInfo& w = vehicle->addWheel(ToBt(s.position), btVector3(0, -1, 0), btVector3(-1, 0, 0), s.restLength,
                                       s.radius, tuning, false);
    w.m_suspensionStiffness = s.stiffness;
    w.m_wheelsDampingCompression = s.dampingCompression;
    w.m_wheelsDampingRelaxation = s.dampingRelaxation;
    w.m_frictionSlip = s.grip;
    w.m_rollInfluence = s.rollInfluence;
    // The suspension never gives way: a heavy truck's springs carry many times its weight.
    w.m_maxSuspensionForce = 1e7f;
  }
  builtScale = Vec3(-1.0f);  // forces the first Refresh to place the wheels
  Refresh();
  physics.NativeWorld().addAction(vehicle.get());
}

RaycastWheels::~RaycastWheels() { physics.NativeWorld().removeAction(vehicle.get()); }

void RaycastWheels::Refresh() {
  const Vec3 scale = body.Object().transform.LossyScale();
  const Vec3 com = body.centerOfMass;
  if (scale == builtScale && com == builtCom) return;
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  for (size_t i = 0; i < setup.size(); ++i) {
    btWheelInfo& w = vehicle->getWheelInfo(static_cast<int>(i));
    w.m_chassisConnectionPointCS = ToBt((setup[i].position - com) * scale);
    w.m_wheelsRadius = setup[i].radius * s;
    w.m_suspensionRestLength1 = setup[i].restLength * s;
    w.m_maxSuspensionTravelCm = setup[i].travel * 100.0f * s;
  }
  builtScale = scale;
  builtCom = com;
}

void RaycastWheels::SetSteering(size_t wheel, float radians) { vehicle->setSteeringValue(radians, static_cast<int>(wheel)); }

void RaycastWheels::SetEngineForce(size_t wheel, float newtons) { vehicle->applyEngineForce(newtons, static_cast<int>(wheel)); }

void RaycastWheels::SetBrake(size_t wheel, float newtons, float dt) {
  // Bullet reads the brake as the most impulse the wheel may take in one step.
  vehicle->setBrake(std::max(0.0f, newtons) * dt, static_cast<int>(wheel));
}

void RaycastWheels::SetGrip(size_t wheel, float grip) {
  vehicle->getWheelInfo(static_cast<int>(wheel)).m_frictionSlip = std::max(0.0f, grip);
}

bool RaycastWheels::OnGround(size_t wheel) const {
  return vehicle->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

float RaycastWheels::GroundGrip(size_t wheel) const {
  const GroundSurface::Kind* s = OnGround(wheel) ? raycaster->Surface(wheel) : nullptr;
  return s ? s->grip : 1.0f;
}

float RaycastWheels::GroundResistance(size_t wheel, float weightNewtons, float kmh) const {
  const GroundSurface::Kind* s = OnGround(wheel) ? raycaster->Surface(wheel) : nullptr;
  return s ? s->Resistance(weightNewtons, kmh) : 0.0f;
}

float RaycastWheels::SuspensionLength(size_t wheel) const {
  const btWheelInfo& w = vehicle->getWheelInfo(static_cast<int>(wheel));
  return w.m_raycastInfo.m_isInContact ? w.m_raycastInfo.m_suspensionLength : w.getSuspensionRestLength();
}

Vec3 RaycastWheels::WheelPosition(size_t wheel) const {
  vehicle->updateWheelTransform(static_cast<int>(wheel), false);
  return ToVec3(vehicle->getWheelInfo(static_cast<int>(wheel)).m_worldTransform.getOrigin());
}

Quat RaycastWheels::WheelRotation(size_t wheel) const {
  const btWheelInfo& w = vehicle->getWheelInfo(static_cast<int>(wheel));
  const Quat chassisRot = ToQuat(chassis->getWorldTransform().getRotation());
  return glm::normalize(chassisRot * glm::angleAxis(w.m_steering, kUp) * glm::angleAxis(-w.m_rotation, Vec3(1, 0, 0)));
}

Vec3 RaycastWheels::MountPosition(size_t wheel) const {
  const btWheelInfo& w = vehicle->getWheelInfo(static_cast<int>(wheel));
  return ToVec3(chassis->getWorldTransform() * w.m_chassisConnectionPointCS);
}

void RaycastWheels::PushMount(size_t wheel, float newtons, float dt) {
  const btWheelInfo& w = vehicle->getWheelInfo(static_cast<int>(wheel));
  const btVector3 rel = chassis->getWorldTransform().getBasis() * w.m_chassisConnectionPointCS;
  const btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
  chassis->applyImpulse(up * (newtons * dt), rel);
}

}  // namespace rr
