// The world has an edge that holds: a rig driven at it with the throttle held stays on the level's
// ground, straight on from the spawn of the first easy level and at each of its four sides.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/LevelTemplateBuilder.h"
#include "content/LevelTemplateLoader.h"
#include "content/TruckTemplateLoader.h"
#include "content/TuningLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "run/TruckController.h"

namespace rr {
namespace {

std::string FirstEasyLevel() {
  std::ifstream in(std::string(RIGRUN_SOURCE_DIR) + "/content/catalogue/levels.json");
  return nlohmann::json::parse(in)["easy"][0]["levelFile"];
}

struct EdgeRun {
  Vec3 at;      // where the rig ended
  float upY;    // the truck's up axis, world y
  float kmh;    // its speed then
};

class LevelEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PhysicsWorld::Install(world);
    const auto tuning = TuningLoader::Load(RIGRUN_SOURCE_DIR);
    LevelTemplateLoader::Load(RIGRUN_SOURCE_DIR, FirstEasyLevel(), tuning.value.looks, layout).Instantiate(world);
  }

  // The truck with the concrete trailer from `at` facing `yaw`, full throttle for `seconds`.
  EdgeRun Drive(Vec2 at, float yaw, double seconds) {
    SceneObject& truck = trucks.VehicleTemplate("content/trucks/truck_1.json")
                             .Instantiate(world, {at.x, 0.3f, at.y}, QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
    truck.transform.SetLocalScale(Vec3(1.3f));
    world.AdvanceRealTime(1.0);
    truck.GetComponent<TruckController>()->truckLoader[0]->SetActive(true);
    world.AdvanceRealTime(1.0);
    auto* car = truck.GetComponent<CarController>();
    car->input = {.throttle = 1.0f};
    for (double t = 0.0; t < seconds; t += 0.1) world.AdvanceRealTime(0.1);
    EdgeRun run{truck.transform.Position(), truck.transform.Up().y, car->SpeedKmh()};
    world.Destroy(truck);
    world.AdvanceRealTime(0.1);
    return run;
  }

  void ExpectOnTheGround(const EdgeRun& run) {
    const Vec2 half = layout.groundSize * 0.5f;
    EXPECT_LT(std::fabs(run.at.x), half.x) << "still over the ground";
    EXPECT_LT(std::fabs(run.at.z), half.y) << "still over the ground";
    EXPECT_GT(run.at.y, -0.5f) << "not fallen";
    EXPECT_LT(run.at.y, LevelTemplateBuilder::kEdgeHeight) << "not over the wall";
    EXPECT_LT(run.kmh, 5.0f) << "stopped by the edge";
  }

  World world;
  LevelLayout layout;
  TruckTemplateLoader trucks{RIGRUN_SOURCE_DIR};
};

TEST_F(LevelEdgeTest, StraightOnFromTheSpawnTheRigStopsAtTheEdge) {
  const EdgeRun run = Drive(layout.spawn, layout.spawnYaw, 90.0);
  std::printf("straight on from the spawn: stopped at %.1f, %.1f, %.1f at %.1f km/h\n", run.at.x, run.at.y, run.at.z,
              run.kmh);
  ExpectOnTheGround(run);
}

TEST_F(LevelEdgeTest, AtEachSideTheRigStaysOnTheGround) {
  const Vec2 half = layout.groundSize * 0.5f;
  const float in = 80.0f;  // metres inside the edge it starts from, room to reach speed
  const struct {
    Vec2 at;
    float yaw;
  } sides[] = {{{0.0f, half.y - in}, 0.0f}, {{0.0f, -half.y + in}, 180.0f}, {{half.x - in, 0.0f}, 90.0f},
               {{-half.x + in, 0.0f}, -90.0f}, {{half.x - in, half.y - in}, 45.0f}};
  for (const auto& side : sides) {
    SCOPED_TRACE(side.yaw);
    const EdgeRun run = Drive(side.at, side.yaw, 20.0);
    std::printf("at the side facing %.0f degrees: stopped at %.1f, %.1f, %.1f at %.1f km/h\n", side.yaw, run.at.x,
                run.at.y, run.at.z, run.kmh);
    ExpectOnTheGround(run);
  }
}

}  // namespace
}  // namespace rr
