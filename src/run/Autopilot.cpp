#include "run/Autopilot.h"
#include "run/GameTags.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "run/LevelHandler.h"

namespace rr {

namespace {
Vec3 Flat(Vec3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}

// Angle from the truck's heading to a direction, degrees, positive to the truck's right.
float SignedAngle(const Transform& t, const Vec3& direction) {
  const Vec3 fwd = Flat(t.Forward());
  const Vec3 right = Flat(t.Right());
  return glm::degrees(std::atan2(glm::dot(direction, right), glm::dot(direction, fwd)));
}
}  // namespace

CarController* Autopilot::Car() {
  if (auto* car = carRef.Get()) return car;
  for (SceneObject* o : GetWorld().FindObjectsWithTag(GameTags::Player)) {
    if (auto* car = o->GetComponentInChildren<CarController>()) {
      truckRef = o;
      carRef = car;
      return car;
    }
  }
  return nullptr;
}

void Autopilot::OnPhysicsStep() {
  CarController* car = Car();
  SceneObject* truck = truckRef.Get();
  if (!car || !truck) return;
  last = Steer(*truck, *car);
  car->Offer(CarController::Driver::Autopilot, last);
}

void Autopilot::OnDeactivate() {
  if (CarController* car = carRef.Get()) car->Release(CarController::Driver::Autopilot);
}

VehicleInput Autopilot::Steer(SceneObject& truck, CarController& car) {
  VehicleInput in;
  LevelHandler* route = LevelHandler::Instance.Get();
  SceneObject* zone = route ? route->RevealedZone() : nullptr;
  if (!zone) {
    in.brake = 1.0f;
    return in;
  }
  const float dt = GetWorld().time.fixedDeltaTime;
  const Transform& t = truck.transform;
  const Vec3 pos = t.Position();
  const Vec3 goal = zone->transform.Position();
  const bool park = route->RevealedZoneNeedsParking();
  const float speed = car.ForwardSpeedKmh();

  // Where to aim: straight at a trigger zone; for a parking zone, along its axis so the truck
  // ends over it pointing its way.
  Vec3 aim = goal;
  float distance = glm::length(Vec3(goal.x - pos.x, 0.0f, goal.z - pos.z));
  float wanted = std::clamp(distance * 1.2f, approachKmh, cruiseKmh);
  if (park) {
    const Vec3 axis = Flat(zone->transform.Forward());
    const Vec3 rel = pos - goal;
    const float along = glm::dot(rel, axis);  // < 0: behind the zone, where we come from
    const float lateral = glm::length(rel - axis * along - Vec3(0.0f, rel.y, 0.0f));
    if (along > 1.5f || (along > -parkingRunUp * 0.5f && lateral > 3.0f)) {
      // In front of it or beside it: go round to the run-up point behind it.
      aim = goal - axis * (parkingRunUp * 1.5f);
      wanted = std::clamp(glm::length(aim - pos) * 1.2f, approachKmh, cruiseKmh * 0.6f);
    } else {
      // On the run-up: pursue a point on the zone's axis a little ahead of us, never past the centre.
      const float lookAhead = std::clamp(-along, 2.5f, 8.0f);
      aim = goal + axis * std::min(along + lookAhead, 0.0f);
      if (std::fabs(along) < 0.6f + std::fabs(speed) * 0.05f) aim = goal + axis * 3.0f;  // keep straight
      wanted = std::clamp(-along * 1.5f, 0.0f, approachKmh);
      const float misalign = std::fabs(SignedAngle(t, axis));
      if (along > -1.0f && misalign < 15.0f) wanted = 0.0f;  // over it and straight: stand
    }
  }

  const float angle = SignedAngle(t, Flat(aim - pos));
  in.steer = std::clamp(angle / 30.0f, -1.0f, 1.0f);
  // Slow down for sharp turns.
  wanted *= std::clamp(1.0f - std::fabs(angle) / 120.0f, 0.35f, 1.0f);
  wanted *= pace;

  // Unstick: a truck that pushes but does not move backs off with the wheel turned the other way.
  if (reverseSeconds > 0.0f) {
    reverseSeconds -= dt;
    car.SetGear(Gear::Reverse);
    in.throttle = 0.6f;
    in.steer = reverseSteer;
    if (reverseSeconds <= 0.0f) car.SetGear(Gear::Forward);
    return in;
  }
  car.SetGear(Gear::Forward);
  if (wanted > 1.0f && std::fabs(speed) < 1.0f) {
    stuckSeconds += dt;
    if (stuckSeconds > 4.0f) {
      stuckSeconds = 0.0f;
      reverseSeconds = 2.0f;
      reverseSteer = -in.steer;
    }
  } else {
    stuckSeconds = 0.0f;
  }

  const float error = wanted - speed;
  if (wanted <= 0.0f) {
    in.brake = 1.0f;
    in.handbrake = std::fabs(speed) < 2.0f;
  } else if (error > 0.0f) {
    in.throttle = std::clamp(error / 8.0f, 0.15f, 1.0f);
  } else {
    in.brake = std::clamp(-error / 10.0f, 0.0f, 1.0f);
  }
  return in;
}

}  // namespace rr
