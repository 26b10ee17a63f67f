#include "platform/vehicle/Trailer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/RaycastWheels.h"

namespace rr {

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
          setup.push_back(s);
        }
        return setup;
      });
}

void Trailer::OnPhysicsStep() {
  if (!EnsureWheels()) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  if (truck && matchTruckVelocity) {
    if (auto* truckBody = truck->Object().GetComponent<RigidBody>())
      Object().GetComponent<RigidBody>()->SetVelocity(truckBody->Velocity());
    matchTruckVelocity = false;
  }
  // Coupled, the wheels roll free (a little rolling resistance); parked, they hold.
  const float brake = truck ? 300.0f : parkingBrakeForce;
  for (size_t i = 0; i < wheels->Count(); ++i) {
    wheels->SetEngineForce(i, 0.0f);
    wheels->SetBrake(i, brake / wheels->Count(), dt);
  }
}

}  // namespace rr
