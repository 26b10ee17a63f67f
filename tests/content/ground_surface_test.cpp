// The road is the fast way: on the ground kinds the levels are laid on (the surfaces of
// content/settings/tuning.json, as a level gives them to its ground), each shipped truck with the
// concrete trailer is held back against the road: slower to speed, a lower top, a wider turn.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "ShippedTrucks.h"
#include "content/LevelTemplateLoader.h"
#include "content/TruckTemplateLoader.h"
#include "content/TuningLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GroundSurface.h"
#include "platform/vehicle/Trailer.h"
#include "run/TruckController.h"

namespace rr {
namespace {

const LevelLooks& ShippedLooks() {
  static const auto tuning = TuningLoader::Load(RIGRUN_SOURCE_DIR);
  return tuning.value.looks;
}

struct Drive {
  float metres;  // covered in 12 s of full throttle from rest
  float kmh;     // the speed then
};

// Full throttle for 12 s from rest with the concrete trailer, from `at` facing `yaw` degrees.
Drive FullThrottle(World& world, const std::string& truckFile, Vec3 at = {0.0f, 0.3f, 0.0f}, float yaw = 0.0f) {
  TruckTemplateLoader loader{RIGRUN_SOURCE_DIR};
  SceneObject& truck =
      loader.VehicleTemplate(truckFile).Instantiate(world, at, QuatFromEuler(Vec3(0.0f, yaw, 0.0f)));
  truck.transform.SetLocalScale(Vec3(1.3f));
  world.AdvanceRealTime(1.5);
  truck.GetComponent<TruckController>()->truckLoader[0]->SetActive(true);
  world.AdvanceRealTime(1.0);
  auto* car = truck.GetComponent<CarController>();
  const Vec3 from = truck.transform.Position();
  car->input = {.throttle = 1.0f};
  world.AdvanceRealTime(12.0);
  return {glm::distance(truck.transform.Position(), from), car->ForwardSpeedKmh()};
}

// The same on flat ground of one surface (firm road when it has none).
Drive FullThrottle(const std::string& truckFile, std::optional<LevelLooks::Surface> surface) {
  World world;
  PhysicsWorld::Install(world);
  SceneObject& ground = world.CreateObject("Ground");
  ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};
  if (surface)
    ground.AddComponent<GroundSurface>().ground = {surface->grip, surface->rollingResistance, surface->speedResistance};
  return FullThrottle(world, truckFile);
}

// A level of grass with one diagonal road from the origin to the north-east: a rig on the road
// drives as on firm ground, one on the grass beside it is held back as on grass.
TEST(LevelGround, TheWheelsFindTheRoadOnTheLevelsGround) {
  const std::string level = R"({
    "name": "Diagonal", "spawn": {"position": [0, 0, 0], "yaw": 45},
    "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
    "ground": {"size": [900, 900], "texture": "grass"},
    "roads": [{"from": [-20, -20], "to": [300, 300], "width": 12}],
    "cargo": {"loader": "ConcreteTanker"},
    "loaders": [{"kind": "ConcreteTanker", "position": [150, 0, 150]}],
    "zones": [{"id": "end", "tag": "Finish", "position": [290, 0, 290]}],
    "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}]
  })";
  const std::string truck = "content/trucks/truck_1.json";
  auto drive = [&](Vec3 at) {
    World world;
    PhysicsWorld::Install(world);
    LevelTemplateLoader::Parse(level, "content/levels/diagonal.json", ShippedLooks()).Instantiate(world);
    return FullThrottle(world, truck, at, 45.0f);
  };
  const Drive road = drive({0.0f, 0.3f, 0.0f});
  const Drive grass = drive({-30.0f, 0.3f, 30.0f});  // 42 m beside the road, parallel to it
  const Drive firm = FullThrottle(truck, std::nullopt);
  const Drive plainGrass = FullThrottle(truck, ShippedLooks().SurfaceOf("grass"));
  std::printf("on the level: road %.0f m at %.0f km/h, grass %.0f m at %.0f km/h\n", road.metres, road.kmh,
              grass.metres, grass.kmh);
  EXPECT_NEAR(road.metres, firm.metres, firm.metres * 0.03f);
  EXPECT_NEAR(grass.metres, plainGrass.metres, plainGrass.metres * 0.03f);
}

class GroundSurfaceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GroundSurfaceTest, TheRoadIsTheFastWay) {
  const Drive road = FullThrottle(GetParam(), std::nullopt);
  for (const char* texture : {"grass", "dirt", "sand"}) {
    SCOPED_TRACE(texture);
    ASSERT_TRUE(ShippedLooks().surfaces.count(texture)) << "the shipped tuning gives " << texture << " a surface";
    const Drive off = FullThrottle(GetParam(), ShippedLooks().SurfaceOf(texture));
    std::printf("%s: 12 s of full throttle: road %.0f m at %.0f km/h, %s %.0f m at %.0f km/h\n", GetParam().c_str(),
                road.metres, road.kmh, texture, off.metres, off.kmh);
    EXPECT_LT(off.metres, road.metres * 0.8f) << "off the road the rig covers much less ground";
    EXPECT_LT(off.kmh, road.kmh * 0.75f) << "and tops out well below its road speed";
    EXPECT_GT(off.kmh, 20.0f) << "yet it still drives";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GroundSurfaceTest, ::testing::ValuesIn(ShippedTruckFiles()),
                         [](const auto& row) { return TruckRowName(row.param); });

}  // namespace
}  // namespace rr
