// Cost of the physics in a level: one 50 Hz step (a frame of 0.02 s runs exactly one) with the
// truck driving among 50 static colliders, the parking controller's downward ray, and that ray
// in a large level whose coins spin every frame (each ray first picks up what moved).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"

namespace rr {
namespace {

struct Level {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Install(world);
  SceneObject* truck = nullptr;
  CarController* car = nullptr;

  explicit Level(int statics = 49) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
    // Walls, hurdles and trigger zones (route points, coins) around a 60 m circle.
    for (int i = 0; i < statics; ++i) {
      SceneObject& o = world.CreateObject("Static" + std::to_string(i));
      const float a = glm::radians(i * 360.0f / statics);
      const float r = i % 2 ? 52.0f : 68.0f;
      o.transform.SetPositionAndRotation({std::sin(a) * r, 1.0f, std::cos(a) * r}, QuatFromEuler({0, i * 7.0f, 0}));
      auto& box = o.AddComponent<BoxCollider>();
      box.size = i % 3 == 0 ? Vec3(4, 2, 4) : Vec3(1, 2, 1);
      box.isTrigger = i % 3 == 0;
    }
    truck = &world.CreateObject("Truck");
    truck->transform.SetPosition({0, 0.3f, 60});
    car = &CarController::AddTo(*truck);
    car->input = {.throttle = 0.6f, .steer = 0.4f};
    world.AdvanceRealTime(3.0);  // up to speed, turning
  }
};

void BM_PhysicsStepWithTruck(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.world.Frame(0.02f);
  state.counters["kmh"] = level.car->SpeedKmh();
  state.counters["objects"] = level.physics.CollisionObjectCount();
}
BENCHMARK(BM_PhysicsStepWithTruck);

void BM_RaycastDownFromTruck(benchmark::State& state) {
  Level level;
  const RaycastOptions options{.ignore = level.truck};
  for (auto _ : state) {
    auto hit = level.physics.RaycastDown(level.truck->transform.Position() + Vec3(0, 2, 0), options);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastDownFromTruck);

// A frame's worth of changes before the ray: eight coins (triggers under one parent) turn, the
// other statics stay. Items per second are rays.
void BM_RaycastWhileCoinsSpin(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  SceneObject& coins = level.world.CreateObject("Coins");
  std::vector<SceneObject*> spinning;
  for (int i = 0; i < 8; ++i) {
    SceneObject& coin = coins.CreateChild("Coin" + std::to_string(i));
    coin.transform.SetLocalPosition({i * 3.0f, 1.0f, 20.0f});
    auto& box = coin.AddComponent<BoxCollider>();
    box.size = {1, 1, 0.2f};
    box.isTrigger = true;
    spinning.push_back(&coin);
  }
  const RaycastOptions options{.ignore = level.truck};
  float yaw = 0.0f;
  for (auto _ : state) {
    yaw += 3.0f;
    for (SceneObject* coin : spinning) coin->transform.SetLocalEulerAngles({0, yaw, 0});
    auto hit = level.physics.RaycastDown(level.truck->transform.Position() + Vec3(0, 2, 0), options);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["colliders"] = level.physics.CollisionObjectCount();
}
BENCHMARK(BM_RaycastWhileCoinsSpin)->Arg(49)->Arg(500)->Arg(5000);

}  // namespace
}  // namespace rr
