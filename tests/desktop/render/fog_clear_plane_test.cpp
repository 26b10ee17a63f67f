// Cutting a level plane where the fog begins: the clear piece lies wholly nearer to the eye than
// the fog's start, the pieces together cover the plane exactly once, and a plane that is tilted
// or wholly past the clear square is left whole.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/FogClearPlane.h"

namespace rr {
namespace {

float Area(const std::vector<MeshVertex>& v, int first, int count) {
  float sum = 0.0f;
  for (int i = first; i < first + count; i += 3) {
    const Vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    sum += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return sum;
}

TEST(FogClearPlane, TheClearPieceIsNearerThanTheFogAndThePiecesCoverThePlaneOnce) {
  struct Case {
    const char* what;
    Vec3 centre;
    float yaw;
    Vec3 size;
    Vec3 eye;
  };
  const Case cases[] = {
      {"a ground under the eye", {0, 0, 0}, 0.0f, {2000, 1, 2000}, {3, 6, 4}},
      {"a turned road the eye is beside", {40, 0.02f, -10}, 30.0f, {10, 1, 300}, {0, 5, 0}},
      {"a small yard wholly within the clear square", {5, 0, 5}, 0.0f, {20, 1, 30}, {0, 4, 0}},
  };
  const float fogStart = 120.0f;
  for (const Case& c : cases) {
    const Mat4 model = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), c.centre), glm::radians(c.yaw), kUp), c.size);
    std::vector<MeshVertex> out;
    FogClearPlane::Cut cut;
    ASSERT_TRUE(FogClearPlane::Make(model, c.eye, fogStart, out, cut)) << c.what;
    ASSERT_GT(cut.clearCount, 0) << c.what;
    EXPECT_EQ(static_cast<size_t>(cut.fogFirst + cut.fogCount), out.size()) << c.what;
    for (int i = cut.clearFirst; i < cut.clearFirst + cut.clearCount; ++i)
      EXPECT_LT(glm::distance(out[i].position, c.eye), fogStart) << c.what;
    EXPECT_NEAR(Area(out, 0, static_cast<int>(out.size())), c.size.x * c.size.z, c.size.x * c.size.z * 1e-4f) << c.what;
    // Each corner keeps the uv the whole plane has there.
    for (const MeshVertex& v : out) {
      const Vec3 local = Vec3(glm::inverse(model) * Vec4(v.position, 1.0f));
      EXPECT_NEAR(v.uv.x, 0.5f - local.x, 1e-3f) << c.what;
      EXPECT_NEAR(v.uv.y, 0.5f - local.z, 1e-3f) << c.what;
    }
  }
}

TEST(FogClearPlane, APlaneTiltedOrWhollyPastTheClearSquareStaysWhole) {
  std::vector<MeshVertex> out;
  FogClearPlane::Cut cut;
  const Mat4 ramp = glm::rotate(glm::scale(Mat4(1.0f), Vec3(20, 1, 20)), glm::radians(10.0f), Vec3(1, 0, 0));
  EXPECT_FALSE(FogClearPlane::Make(ramp, {0, 3, 0}, 120.0f, out, cut)) << "tilted";
  const Mat4 far = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0, 400)), Vec3(50, 1, 50));
  EXPECT_FALSE(FogClearPlane::Make(far, {0, 3, 0}, 120.0f, out, cut)) << "beyond the clear square";
  const Mat4 ground = glm::scale(Mat4(1.0f), Vec3(500, 1, 500));
  EXPECT_FALSE(FogClearPlane::Make(ground, {0, 130, 0}, 120.0f, out, cut)) << "the eye higher than the fog's start";
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace rr
