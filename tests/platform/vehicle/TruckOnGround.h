// The vehicle tests' stage: a world stepping Bullet, a wide flat ground, and a default truck
// standing on it. A fixture adds what it needs to the truck, then lets it settle.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"

namespace rr::test {

class TruckOnGround : public ::testing::Test {
 public:
  TruckOnGround() : physics(PhysicsWorld::Install(world)) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4000, 1, 4000};
    truck = &world.CreateObject("Truck");
    truck->transform.SetPosition({0, 0.3f, 0});
    car = &CarController::AddTo(*truck);
  }

  // One second on the suspension: the truck then rests level on its wheels.
  void Settle() { world.AdvanceRealTime(1.0); }

  World world;
  PhysicsWorld& physics;
  SceneObject* truck = nullptr;
  CarController* car = nullptr;
};

}  // namespace rr::test
