// Roads that join end to end get one plain patch over the joint, so neither road's edge lines are
// drawn across the other, kept on the two roads outside a bend; roads that do not meet get none.
// A road that ends on the side of another stops at its edge, and the through road's edge line is
// left out over the mouth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/LevelTemplateLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

namespace rr {
namespace {

// A level with these roads (level file syntax) and nothing else of note.
SceneObject& RoadsLevel(World& world, const std::string& roads) {
  const std::string level = R"({
    "name": "Roads", "spawn": {"position": [0, 0, 0], "yaw": 0},
    "finishCamera": {"position": [0, 10, 60], "lookAt": [0, 0, 50]},
    "ground": {"size": [400, 400]}, "roads": )" + roads + R"(,
    "cargo": {"loader": "ConcreteTanker"},
    "loaders": [{"kind": "ConcreteTanker", "position": [150, 0, 150]}],
    "zones": [{"id": "end", "tag": "Finish", "position": [-150, 0, 150]}],
    "route": [{"zone": "loader", "instruction": "Couple"}, {"zone": "end", "instruction": "Finish"}]
  })";
  return LevelTemplateLoader::Parse(level, "content/levels/roads.json").Instantiate(world);
}

std::vector<const SceneObject*> Named(const SceneObject& roads, const std::string& prefix) {
  std::vector<const SceneObject*> out;
  for (size_t i = 0; i < roads.ChildCount(); ++i)
    if (roads.Child(i)->name.rfind(prefix, 0) == 0) out.push_back(roads.Child(i));
  return out;
}

// The ground corners of a drawn plane, and whether a ground point lies on one.
std::vector<Vec2> Corners(const SceneObject& o) {
  const Mat4 m = o.GetComponent<MeshRenderer>()->MeshMatrix();
  std::vector<Vec2> out;
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) {
      const glm::vec4 c = m * glm::vec4(x, 0.0f, z, 1.0f);
      out.emplace_back(c.x, c.z);
    }
  return out;
}
bool OnPlane(const SceneObject& o, Vec2 p) {
  const glm::vec4 l = glm::inverse(o.GetComponent<MeshRenderer>()->MeshMatrix()) * glm::vec4(p.x, 0.0f, p.y, 1.0f);
  return std::fabs(l.x) <= 0.5f + 1e-3f && std::fabs(l.z) <= 0.5f + 1e-3f;
}

std::string Num(float v) { return std::to_string(v); }

// Two 12 m roads end to end at bends from straight to square (turning right): the patch keeps every
// corner on one road or the other and still covers the inner edge lines where they cross.
TEST(RoadJoints, TheJointPatchStaysOnTheRoadsOutsideABend) {
  for (float bend : {0.0f, 36.0f, 60.0f, 90.0f}) {
    SCOPED_TRACE("bend " + Num(bend));
    const float r = glm::radians(bend);
    World world;
    SceneObject& root = RoadsLevel(world, R"([{"from": [0, -100], "to": [0, 0], "width": 12}, {"from": [0, 0], "to": [)" +
                                              Num(80.0f * std::sin(r)) + ", " + Num(80.0f * std::cos(r)) +
                                              R"(], "width": 12}])");
    const SceneObject& roads = *root.FindChild("Roads");
    const auto joints = Named(roads, "Joint");
    ASSERT_EQ(joints.size(), 1u);
    for (Vec2 c : Corners(*joints[0]))
      EXPECT_TRUE(OnPlane(*roads.Child(0), c) || OnPlane(*roads.Child(1), c)) << "corner " << c.x << ", " << c.y << " on the grass";
    // Over the inner edge lines where each road's drawn end reaches past the joint onto the other.
    const Vec2 firstEnd(0.45f * 12.0f, 3.0f);
    const Vec2 secondStart = Vec2(std::sin(r), std::cos(r)) * -3.0f + Vec2(std::cos(r), -std::sin(r)) * (0.45f * 12.0f);
    EXPECT_TRUE(OnPlane(*joints[0], firstEnd));
    EXPECT_TRUE(OnPlane(*joints[0], secondStart));
    if (bend == 0.0f) EXPECT_EQ(joints[0]->GetComponent<MeshRenderer>()->size, Vec3(12.0f, 1.0f, 12.0f)) << "whole on a straight";
    EXPECT_TRUE(Named(roads, "Mouth").empty());
  }
}

// A 10 m road ending square on the through road's right edge, and a 10 m one meeting its left side
// at 45 degrees with its end on the centre line: each stops at the edge, and a strip of plain
// asphalt covers the through road's edge line over each mouth, short of its centre line.
TEST(RoadJoints, ARoadEndingOnTheSideOfAnotherBreaksItsEdgeLineAtTheMouth) {
  World world;
  SceneObject& root = RoadsLevel(world, R"([{"from": [0, -100], "to": [0, 100], "width": 12},
      {"from": [6, 0], "to": [80, 0], "width": 10}, {"from": [-60, 100], "to": [0, 40], "width": 10}])");
  const SceneObject& roads = *root.FindChild("Roads");
  EXPECT_TRUE(Named(roads, "Joint").empty()) << "no end-to-end joint here";
  const auto mouths = Named(roads, "Mouth");
  ASSERT_EQ(mouths.size(), 2u);
  struct Side {
    const SceneObject* road;
    float edgeX, meetZ, mouthLength;
  };
  const float slant = 10.0f / std::sin(glm::radians(45.0f));
  const Side sides[] = {{roads.Child(1), 6.0f, 0.0f, 10.0f}, {roads.Child(2), -6.0f, 40.0f + 6.0f, slant}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.road->name);
    // Its mouth strip: on the through road, along its edge, as long as the mouth is wide.
    const SceneObject* mouth = nullptr;
    for (const SceneObject* m : mouths)
      if (std::fabs(m->transform.Position().z - side.meetZ) < 1.0f) mouth = m;
    ASSERT_NE(mouth, nullptr);
    // The side road's plane reaches the through road's edge; whatever of it lies on the through
    // road is under the strip, so none of its lines crosses the through road's lanes.
    float nearest = 1e9f;
    for (Vec2 c : Corners(*side.road)) {
      nearest = std::min(nearest, std::fabs(c.x));
      if (OnPlane(*roads.Child(0), c)) EXPECT_TRUE(OnPlane(*mouth, c)) << "corner " << c.x << ", " << c.y;
    }
    EXPECT_LE(nearest, std::fabs(side.edgeX) + 0.01f);
    EXPECT_GT(mouth->transform.Position().y, roads.Child(0)->transform.Position().y);
    float inner = 1e9f, outer = 0.0f, lo = 1e9f, hi = -1e9f;
    for (Vec2 c : Corners(*mouth)) {
      EXPECT_TRUE(OnPlane(*roads.Child(0), c)) << "corner " << c.x << ", " << c.y << " off the through road";
      inner = std::min(inner, std::fabs(c.x));
      outer = std::max(outer, std::fabs(c.x));
      lo = std::min(lo, c.y);
      hi = std::max(hi, c.y);
    }
    EXPECT_NEAR(outer, 6.0f, 0.01f) << "out to the edge";
    EXPECT_LT(inner, 6.0f - 12.0f * 0.07f) << "over the edge line";
    EXPECT_GT(inner, 12.0f * 0.1f) << "short of the centre line";
    EXPECT_NEAR(hi - lo, side.mouthLength, 0.05f);
    const auto* patch = mouth->GetComponent<MeshRenderer>();
    EXPECT_GT(patch->material.textureOffset.x, 0.07f);
    EXPECT_LT(patch->material.textureOffset.x + patch->material.textureScale.x, 0.48f);
  }
}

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
  EXPECT_TRUE(OnPlane(*joints[0], Vec2(0.25f, 0.0f))) << "over the joint";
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
