#include "platform/vehicle/Trailer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/RaycastWheels.h"

namespace rr {

// Defined here, where RaycastWheels is a complete type, because the header only forward-declares
// it and a unique_ptr cannot destroy an incomplete type.
Trailer::Trailer() = default;
Trailer::~Trailer() = default;

Trailer& Trailer::AddTo(SceneObject& trailer, float mass) {
  auto& body = trailer.AddComponent<RigidBody>();
  body.mass = mass;
  body.centerOfMass = {0.0f, 1.2f, -0.2f};
  // The box sits just above the kingpin, so the truck's frame runs under its nose.
  auto& box = trailer.AddComponent<BoxCollider>();
  box.size = {2.5f, 2.6f, 10.5f};
  box.center = {0.0f, 2.95f, -0.2f};
  return trailer.AddComponent<Trailer>();
}

CarController* Trailer::Truck() const { return truck; }

void Trailer::OnActivate() {
  if (!coupleOnActivate || truck) return;
  SceneObject* parent = Object().Parent();
  if (auto* car = parent ? parent->GetComponentInParent<CarController>() : nullptr; car && car->IsLive()) car->Couple(*this);
}

void Trailer::OnDeactivate() {
  if (truck) truck->Uncouple();
  wheels.reset();
}

bool Trailer::EnsureWheels() {
  return RaycastWheels::Keep(
      wheels, GetWorld(), Object().GetComponent<RigidBody>(),
      [this](const RaycastWheels& built) { return built.Count() != wheelPositions.size(); },
      [this] {
        std::vector<RaycastWheelSetup> setup;
        for (const Vec3& p : wheelPositions) {
          RaycastWheelSetup s;
          s.position = p;
          s.radius = wheelRadius;
          s.restLength = suspensionRestLength;
          s.stiffness = suspensionStiffness;
          s.grip = tyreGrip;
          setup.push_back(s);
        }
        return setup;
      });
}

namespace {
constexpr float kRollingResistance = 300.0f;  // newtons, all wheels together
constexpr float kStopScrubGrip = 0.25f;        // at the articulation stop
constexpr float kStopScrubBand = 3.0f;         // degrees short of the stop that count as on it
constexpr float kGravity = 9.81f;
float Yaw(const Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }
}  // namespace

float Trailer::Articulation() const {
  if (!truck) return 0.0f;
  // The raw difference can exceed half a turn: 170 minus -170 gives 340, which the loops bring
  // back to -20.
  float a = Yaw(GetTransform().Forward()) - Yaw(truck->GetTransform().Forward());
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

void Trailer::OnPhysicsStep() {
  if (!EnsureWheels()) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  if (truck && matchTruckVelocity) {
    if (auto* truckBody = truck->Object().GetComponent<RigidBody>())
      Object().GetComponent<RigidBody>()->SetVelocity(truckBody->Velocity());
    matchTruckVelocity = false;
  }
  // At the articulation stop the trailer turns with the truck and no further round the hitch, and
  // its tyres scrub sideways: a truck that pushes the folded rig on (backing straight, or steering
  // further into the fold) drags the trailer round instead of standing against its tyres.
  bool atStop = false;
  if (truck && maxArticulation > 0.0f) {
    const float a = Articulation(), over = std::fabs(a) - maxArticulation;
    auto* body = Object().GetComponent<RigidBody>();
    auto* truckBody = truck->Object().GetComponent<RigidBody>();
    if (over > -kStopScrubBand && body && truckBody) atStop = true;
    if (over > 0.0f && body && truckBody) {
      Vec3 w = body->AngularVelocity();
      const float truckYawRate = truckBody->AngularVelocity().y;
      const float folding = (w.y - truckYawRate) * (a > 0.0f ? 1.0f : -1.0f);
      if (folding > 0.0f || over > 1.0f) {
        // Back to the stop, gently: no faster than the overshoot over a few steps.
        w.y = truckYawRate - std::copysign(glm::radians(over) * 4.0f, a);
        body->SetAngularVelocity(w);
      }
    }
  }
  // Coupled, the wheels roll free (a little rolling resistance) and brake with the truck's pedal, as
  // hard for each tonne as the truck does, so that the rig stops as short as the truck alone;
  // parked, they hold.
  float brake = parkingBrakeForce;
  if (truck) {
    brake = kRollingResistance;
    const auto* truckBody = truck->Object().GetComponent<RigidBody>();
    const auto* body = Object().GetComponent<RigidBody>();
    if (truckBody && body && truckBody->mass > 0.0f)
      brake += truck->ServiceBrake() * truck->tuning.brakeForce * body->mass / truckBody->mass;
  }
  // Soft ground holds each wheel back by the weight it carries, and grips less.
  const auto* body = Object().GetComponent<RigidBody>();
  const size_t n = wheels->Count();
  const float wheelWeight = (body ? body->mass : 0.0f) * kGravity / std::max<size_t>(n, 1);
  const float kmh = body ? glm::length(body->Velocity()) * 3.6f : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    wheels->SetEngineForce(i, 0.0f);
    wheels->SetBrake(i, brake / n + wheels->GroundResistance(i, wheelWeight, kmh), dt);
    wheels->SetGrip(i, (atStop ? kStopScrubGrip : tyreGrip) * wheels->GroundGrip(i));
  }
}

}  // namespace rr
