// Roads that join end to end get one plain patch over the joint, so neither road's edge lines are
// drawn across the other; roads that do not meet get none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

namespace rr {
namespace {

TEST(RoadJoints, OnePatchWhereRoadsMeetNoneWhereTheyDoNot) {
  const std::string level = R"({
    "name": "Roads", "spawn": {"position": [0, 0, 0], "yaw": 0},
    "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
    "ground": {"size": [400, 400]},
    "roads": [{"from": [0, -100], "to": [0, 0], "width": 12}, {"from": [0.5, 0], "to": [60, 80], "width": 12},
              {"from": [100, -100], "to": [100, 0], "width": 12}],
    "cargo": {"loader": "ConcreteTanker"},
    "loaders": [{"kind": "ConcreteTanker", "position": [150, 0, 150]}],
    "zones": [{"id": "end", "tag": "Finish", "position": [-150, 0, 150]}],
    "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}]
  })";
  World world;
  PhysicsWorld::Install(world);
  SceneObject& root = LevelTemplateLoader::Parse(level, "content/levels/roads.json").Instantiate(world);
  const SceneObject* roads = root.FindChild("Roads");
  ASSERT_NE(roads, nullptr);
  std::vector<const SceneObject*> joints;
  for (size_t i = 0; i < roads->ChildCount(); ++i)
    if (roads->Child(i)->name.rfind("Joint", 0) == 0) joints.push_back(roads->Child(i));
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_NEAR(joints[0]->transform.Position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(joints[0]->transform.Position().z, 0.0f, 1e-4f);
  // Over the roads, square to the way through the bend (half way between north and the second
  // road's heading), as wide as the road, in the road's asphalt without its markings.
  EXPECT_GT(joints[0]->transform.Position().y, roads->Child(0)->transform.Position().y);
  const float bend = glm::degrees(std::atan2(59.5f, 80.0f));
  EXPECT_NEAR(joints[0]->transform.EulerAngles().y, bend * 0.5f, 0.5f);
  const auto* patch = joints[0]->GetComponent<MeshRenderer>();
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->material.texture, roads->Child(0)->GetComponent<MeshRenderer>()->material.texture);
  const float u0 = patch->material.textureOffset.x, u1 = u0 + patch->material.textureScale.x;
  EXPECT_GT(u0, 0.07f) << "clear of the left edge line";
  EXPECT_LT(u1, 0.48f) << "clear of the centre line";
}

}  // namespace
}  // namespace rr
