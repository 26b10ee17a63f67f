// Cost of the physics in a level: one 50 Hz step (a frame of 0.02 s runs exactly one) with the
// truck driving among 50 static colliders, and the parking controller's downward ray.
#include <benchmark/benchmark.h>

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

  Level() {
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
    // 49 more: walls, hurdles and trigger zones (route points, coins) around a 60 m circle.
    for (int i = 0; i < 49; ++i) {
      SceneObject& o = world.CreateObject("Static" + std::to_string(i));
      const float a = glm::radians(i * 360.0f / 49.0f);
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

}  // namespace
}  // namespace rr
