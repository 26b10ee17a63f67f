// Leaving out what a camera cannot see: spheres wholly outside a plane of the view are out, and a
// sphere that reaches into the view from outside stays in.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace rr {
namespace {

TEST(Frustum, KeepsWhatReachesIntoTheViewAndDropsWhatLiesWhollyOutside) {
  // At the origin looking down -Z (OpenGL's convention), 90 degrees vertically, square, 1..100.
  const Mat4 vp = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) * Mat4(1.0f);
  const Frustum f = Frustum::FromViewProjection(vp);
  struct Row {
    const char* what;
    Vec3 centre;
    float radius;
    bool visible;
  };
  // With a 90 degree view the side planes run along x = +-z: at 10 m ahead, |x| = 10 is the edge.
  const Row rows[] = {
      {"straight ahead", {0, 0, -10}, 0.5f, true},
      {"behind the eye", {0, 0, 10}, 0.5f, false},
      {"beyond the far plane", {0, 0, -110}, 5.0f, false},
      {"reaching over the far plane", {0, 0, -104}, 5.0f, true},
      {"left, wholly outside", {-13, 0, -10}, 1.0f, false},
      {"left, centre outside but reaching in", {-11, 0, -10}, 1.0f, true},
      {"above, wholly outside", {0, 13, -10}, 1.0f, false},
      {"around the eye", {0, 0, 0}, 2.0f, true},
  };
  for (const Row& r : rows) EXPECT_EQ(f.SphereVisible(r.centre, r.radius), r.visible) << r.what;

  // A frustum never set up (no camera yet) sees everything.
  EXPECT_TRUE(Frustum{}.SphereVisible({0, 0, 1e6f}, 0.0f));
}

}  // namespace
}  // namespace rr
