// The unit meshes: closed, wound outwards (so back-face culling keeps the outside), normals that
// agree with the winding, and inside the unit box that MeshRenderer::size scales.
#include <gtest/gtest.h>

#include "desktop/render/MeshBuilder.h"

namespace rr {
namespace {

struct MeshCase {
  const char* name;
  MeshKind kind;
  bool convex;  // every face looks away from the centre
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class UnitMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(UnitMesh, IsWoundOutwardsWithMatchingNormalsInsideTheUnitBox) {
  const MeshData m = MeshBuilder::Build(GetParam().kind);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(lo[axis], -0.5f - 1e-5f);
    EXPECT_LE(hi[axis], 0.5f + 1e-5f);
  }
  const Vec3 centre = (lo + hi) * 0.5f;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(wound) < 1e-8f) continue;  // a sliver at a pole
    const Vec3 n = glm::normalize(wound);
    const Vec3 stored = glm::normalize(a.normal + b.normal + c.normal);
    EXPECT_GT(glm::dot(n, stored), 0.2f) << GetParam().name << " triangle " << i / 3;
    if (GetParam().convex) {
      const Vec3 mid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(n, mid - centre), -1e-5f) << GetParam().name << " triangle " << i / 3 << " faces inwards";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnitMesh,
                         ::testing::Values(MeshCase{"box", MeshKind::Box, true}, MeshCase{"cylinder", MeshKind::Cylinder, true},
                                           MeshCase{"wedge", MeshKind::Wedge, true}, MeshCase{"sphere", MeshKind::Sphere, true},
                                           MeshCase{"arrow", MeshKind::Arrow, false}, MeshCase{"plane", MeshKind::Plane, false}));

TEST(UnitMesh, ArrowPointsForwardAndPlaneFacesUp) {
  const MeshData arrow = MeshBuilder::Arrow();
  // The tip is the only point at the front edge, in the middle.
  int atFront = 0;
  for (const MeshVertex& v : arrow.vertices)
    if (v.position.z > 0.499f) {
      ++atFront;
      EXPECT_NEAR(v.position.x, 0.0f, 1e-5f);
    }
  EXPECT_GT(atFront, 0);
  // The wedge is full height at the back and flat at the front.
  float backTop = -1, frontTop = -1;
  for (const MeshVertex& v : MeshBuilder::Wedge().vertices) {
    if (v.position.z < -0.499f) backTop = std::max(backTop, v.position.y);
    if (v.position.z > 0.499f) frontTop = std::max(frontTop, v.position.y);
  }
  EXPECT_FLOAT_EQ(backTop, 0.5f);
  EXPECT_FLOAT_EQ(frontTop, -0.5f);
  for (const MeshVertex& v : MeshBuilder::Plane().vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

}  // namespace
}  // namespace rr
