// The level's props stop a truck and its trailer where they stand: a rig backed into a gate post
// stops at it, a truck driven at a tree stops at its trunk and passes under the crown beside it,
// a truck driven at a loader's sign stops at its post.
// The props come from a level file, as a level builds them.
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/LevelTemplateLoader.h"
#include "content/TruckTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Trailer.h"
#include "run/GameTags.h"
#include "run/TruckController.h"

namespace rr {
namespace {

// A yard holding only `props` (level file syntax), and truck_1 at the origin facing +z.
class Yard {
 public:
  explicit Yard(const std::string& props, Vec3 truckAt = {0.0f, 0.3f, 0.0f}) {
    PhysicsWorld::Install(world);
    const std::string level = R"({
      "name": "Yard", "spawn": {"position": [0, 0, 0], "yaw": 0},
      "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
      "ground": {"size": [400, 400]},
      "cargo": {"loader": "ConcreteTanker"},
      "loaders": [{"kind": "ConcreteTanker", "position": [150, 0, 150]}],
      "zones": [{"id": "end", "tag": "Finish", "position": [-150, 0, 150]}],
      "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}],
      "props": )" + props + "}";
    LevelTemplateLoader::Parse(level, "content/levels/yard.json").Instantiate(world);
    truck = &trucks.VehicleTemplate("content/trucks/truck_1.json").Instantiate(world, truckAt, Quat(1, 0, 0, 0));
    truck->transform.SetLocalScale(Vec3(1.3f));  // as a level spawns it
    car = truck->GetComponent<CarController>();
    world.AdvanceRealTime(1.5);
  }

  void CoupleTrailer() {
    truck->GetComponent<TruckController>()->truckLoader[0]->SetActive(true);
    world.AdvanceRealTime(1.0);
    ASSERT_NE(car->CoupledTrailer(), nullptr);
  }

  // `throttle` (negative: in reverse) for `seconds`.
  void Drive(float throttle, double seconds) {
    car->autoReverse = true;
    car->SetGear(throttle < 0.0f ? Gear::Reverse : Gear::Forward);
    car->input = {.throttle = std::abs(throttle)};
    for (double t = 0.0; t < seconds; t += 0.02) world.AdvanceRealTime(0.02);
  }

  World world;
  TruckTemplateLoader trucks{RIGRUN_SOURCE_DIR};
  SceneObject* truck = nullptr;
  CarController* car = nullptr;
};

std::string Prop(const std::string& kind, float x, float z) {
  return "[{\"kind\": \"" + kind + "\", \"position\": [" + std::to_string(x) + ", 0, " + std::to_string(z) + "]}]";
}

// World z of the rear face of a body's first box.
float RearZ(const SceneObject& body) {
  const auto* box = body.GetComponent<BoxCollider>();
  return body.transform.TransformPoint(box->center - Vec3(0.0f, 0.0f, box->size.z * 0.5f)).z;
}
float FrontZ(const SceneObject& body) {
  const auto* box = body.GetComponent<BoxCollider>();
  return body.transform.TransformPoint(box->center + Vec3(0.0f, 0.0f, box->size.z * 0.5f)).z;
}

// Each trailer backed at full reverse into a post, a barrier and a fence: the low ones reach no
// higher than a trailer's wheels, under its deck.
TEST(SolidProps, EveryTrailerBackedIntoAPostBarrierOrFenceStopsAtIt) {
  constexpr float kAt = -30.0f;
  for (const char* kind : {"lamp", "barrier", "fence"})
    for (size_t t = 0; t < 3; ++t) {
      SCOPED_TRACE(std::string(kind) + ", trailer " + std::to_string(t));
      Yard yard(Prop(kind, 0.0f, kAt));
      yard.truck->GetComponent<TruckController>()->truckLoader[t]->SetActive(true);
      yard.world.AdvanceRealTime(1.0);
      ASSERT_NE(yard.car->CoupledTrailer(), nullptr);
      const SceneObject& trailer = yard.car->CoupledTrailer()->Object();
      float rear = 0.0f;
      for (int i = 0; i < 500; ++i) {
        yard.Drive(-1.0f, 0.02);
        rear = std::min(rear, RearZ(trailer));
      }
      // The prop's face is a quarter of a metre from its centre at most; the rear reaches it.
      EXPECT_GT(rear, kAt - 0.6f);
      EXPECT_LT(rear, kAt + 1.0f);
      EXPECT_GT(trailer.transform.Up().y, 0.95f);
    }
}

// A tree stops the truck at its trunk; a metre to the side of the trunk the truck and its trailer
// drive on under the crown that overhangs their path.
TEST(SolidProps, ATreeBlocksAtItsTrunkNotItsCrown) {
  constexpr float kAt = 60.0f;  // a 4 m crown over a 0.8 m trunk
  struct Case {
    float x;
    bool blocks;
  };
  for (const Case c : {Case{0.0f, true}, Case{1.0f, true}, Case{2.3f, false}, Case{-2.3f, false}}) {
    SCOPED_TRACE("tree at x " + std::to_string(c.x));
    Yard yard(Prop("tree", c.x, kAt));
    yard.CoupleTrailer();
    float front = -1e9f;
    for (int i = 0; i < 700; ++i) {
      yard.Drive(1.0f, 0.02);
      front = std::max(front, FrontZ(*yard.truck->FindChild(ChildNames::BodyCollider)));
    }
    if (c.blocks) {
      EXPECT_GT(front, kAt - 0.4f - 1.0f);
      EXPECT_LT(front, kAt - 0.4f + 0.3f);
    } else {
      EXPECT_GT(RearZ(yard.car->CoupledTrailer()->Object()), kAt + 5.0f) << "the rig is past the tree";
    }
  }
}

// The loader's sign stands well off the route, but it is as solid as a post for a truck that
// drives at it.
TEST(SolidProps, ATruckDrivenAtALoadersSignStopsAtItsPost) {
  Vec3 sign;
  {
    Yard first("[]");
    SceneObject* found = first.world.Find("Yard/Loaders/Loader ConcreteTanker/Sign");
    ASSERT_NE(found, nullptr);
    sign = found->transform.Position();
  }
  Yard yard("[]", sign + Vec3(0.0f, 0.3f, -30.0f));
  float front = -1e9f;
  for (int i = 0; i < 400; ++i) {
    yard.Drive(1.0f, 0.02);
    front = std::max(front, FrontZ(*yard.truck->FindChild(ChildNames::BodyCollider)));
  }
  const float face = sign.z - 1.1f;  // the board is 2.2 m along the truck's way
  EXPECT_GT(front, face - 1.0f) << "it reached the sign";
  EXPECT_LT(front, face + 0.3f) << "and stopped at it";
}

}  // namespace
}  // namespace rr
